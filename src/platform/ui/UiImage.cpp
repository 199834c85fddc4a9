/*
 * Ties each public data field of UiImage to a text key spelled like the member, through chained
 * calls on one reflector.
 */
#include "platform/ui/UiImage.h"

namespace sl {

void UiImage::reflect(Reflect<UiImage>& r) {
  r.field("sprite", &UiImage::sprite)
      .field("color", &UiImage::color)
      .field("fillAmount", &UiImage::fillAmount)
      .field("preserveAspect", &UiImage::preserveAspect)
      .field("rotationDegrees", &UiImage::rotationDegrees)
      .field("blocksPointer", &UiImage::blocksPointer)
      .field("dimsScreen", &UiImage::dimsScreen);
}

}  // namespace sl
