/*
 * Resolves template names through Content; a ContentError becomes a warning and an empty template
 * in load, but a load failure in the field codec.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Content.h"
#include "platform/engine/Log.h"

namespace sl {

Template Template::load(const std::string& name) {
  try {
    return Template(Content::templateData(name));
  } catch (const ContentError& error) {
    Log::warning(error.what());
    return {};
  }
}

const std::string& Template::name() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return data_ ? data_->name : none;
}

void FieldCodec<Template>::read(const Json& j, Template& v, LoadContext& c) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) c.expected("a template name", j);
  try {
    v = Template(Content::templateData(j.get<std::string>()));
  } catch (const ContentError& error) {
    c.fail("template \"" + j.get<std::string>() + "\": " + error.what());
  }
}

}  // namespace sl
