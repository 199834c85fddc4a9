/*
 * Logs a message and, when an engine is current, shows it through an object made from a template,
 * which destroys itself once its time is up. show removes the previous notice first, so a template
 * that fails to load leaves none on screen. A ContentError ends as a logged warning and does not
 * reach the caller.
 */
#include "platform/ui/Notice.h"

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace sl {
namespace {

Ref<Notice>& shown() {
  static Ref<Notice> notice;
  return notice;
}

}  // namespace

void Notice::reflect(Reflect<Notice>& r) {
  r.field("txtMessage", &Notice::txtMessage).field("seconds", &Notice::seconds).nonNegative();
}

void Notice::show(const std::string& message) {
  Log::info("notice: " + message);
  if (!Engine::hasCurrent()) return;
  if (Notice* old = shown().get()) destroy(&old->gameObject());
  try {
    GameObject* made = instantiate(Template(Content::templateData(templateName)));
    Notice* notice = made->getComponent<Notice>();
    if (!notice) {
      // Destroyed before the throw, because the handler below only logs and would leave the object
      // in the scene.
      destroy(made);
      throw ContentError(Content::displayPath("templates", templateName), "/components", "expected a Notice component");
    }
    if (notice->txtMessage) notice->txtMessage->text = message;
    shown() = notice;
  } catch (const ContentError& error) {
    Log::warning(std::string("notice: cannot show it: ") + error.what());
  }
}

void Notice::onUpdate() {
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ >= seconds) destroy(&gameObject());
}

}  // namespace sl
