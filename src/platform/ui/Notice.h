#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace sl {

// A short message over the screen that goes by itself (content/templates/Notice.json): tells the
// player about something that could not happen, so nothing fails silently. It leaves the
// pointer to what lies beneath and counts real time, so it also goes on a frozen screen.
class Notice : public Component {
public:
  static void reflect(Reflect<Notice>& r);
  static constexpr const char* templateName = "Notice";

  Ref<Text> txtMessage;
  float seconds = 4.f;

  // Replaces the notice on screen, if any. Without an engine only the log hears of it.
  static void show(const std::string& message);

  void onUpdate() override;

private:
  float shownFor_ = 0.f;
};

}  // namespace sl
