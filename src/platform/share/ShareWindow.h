#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/share/ShareRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// The desktop's share sheet: a small window over the game showing what was shared, on the
// template content/templates/ShareWindow.json. Its close button removes it (and so do Escape
// and the device's back key, through the template's BackKey).
class ShareWindow : public Component {
public:
  static void reflect(Reflect<ShareWindow>& r);

  Ref<Text> txtTitle;
  Ref<Text> txtText;
  // Shown only when the request went to the clipboard.
  Ref<Text> txtCopied;
  Ref<Button> btnClose;

  void onCreate() override;
  void show(const ShareRequest& request, bool copied);
  void Close();
};

}  // namespace sl
