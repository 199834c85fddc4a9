/*
 * Fills the share window's texts from a request and destroys its game object on Close, which the
 * close button and the reflected "Close" operation both reach.
 */
#include "platform/share/ShareWindow.h"

#include "platform/engine/Engine.h"

namespace sl {

void ShareWindow::reflect(Reflect<ShareWindow>& r) {
  r.field("txtTitle", &ShareWindow::txtTitle)
      .field("txtText", &ShareWindow::txtText)
      .field("txtCopied", &ShareWindow::txtCopied)
      .field("btnClose", &ShareWindow::btnClose)
      .op("Close", &ShareWindow::Close);
}

void ShareWindow::onCreate() {
  if (btnClose) btnClose->onClick.addListener([this] { Close(); });
}

void ShareWindow::show(const ShareRequest& request, bool copied) {
  // The Refs are tested one by one, so a template may leave a part out.
  if (txtTitle) txtTitle->text = request.title;
  if (txtText) txtText->text = request.text;
  if (txtCopied) txtCopied->gameObject().setActive(copied);
}

void ShareWindow::Close() { destroy(&gameObject()); }

}  // namespace sl
