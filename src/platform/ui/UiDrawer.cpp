#include "platform/ui/UiDrawer.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GpuContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLines.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiService.h"

namespace sl {
namespace {

// A button without an image of its own still shows as a light panel.
constexpr glm::vec4 kPlainButton{0.92f, 0.92f, 0.92f, 1.f};
constexpr glm::vec4 kRim{1.f, 1.f, 1.f, 0.85f};

// Colours from content files and their products with a tint can leave the range 0 to 1, so each
// channel is clamped before packing.
ImU32 colourOf(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}

glm::vec4 tintOf(const Selectable& widget, WidgetLook look) {
  switch (look) {
    case WidgetLook::Highlighted: return widget.highlightedColor;
    case WidgetLook::Pressed: return widget.pressedColor;
    case WidgetLook::Disabled: return widget.disabledColor;
    // Normal shares the return below the switch, which also gives the function a result for a
    // value outside the enum.
    case WidgetLook::Normal: break;
  }
  return widget.normalColor;
}

// Fits a picture of `aspect` (width / height) inside the rectangle, centred.
ScreenRect fitted(const ScreenRect& rect, float aspect) {
  const glm::vec2 size = rect.size();
  // Without a positive size and aspect there is nothing to divide by, so the rectangle comes back
  // unchanged.
  if (size.x <= 0.f || size.y <= 0.f || aspect <= 0.f) return rect;
  glm::vec2 inner = size;
  // A rectangle wider than the picture is limited by its height: 200 by 100 with aspect 1 gives
  // 100 by 100, centred with 50 left on either side.
  if (size.x / size.y > aspect) inner.x = size.y * aspect;
  else inner.y = size.x / aspect;
  const glm::vec2 min = rect.centre() - inner * 0.5f;
  return {min, min + inner};
}

// How a picture's pixels are drawn, beside ImGui's own state: an opaque one unblended (a software
// renderer then skips reading back the pixels beneath), one near its own size from one mipmap
// level.
struct PictureState {
  bool unblended;
  bool oneLevel;
};
constexpr PictureState kOpaque{true, false}, kOneLevel{false, true}, kOpaqueOneLevel{true, true};
// Above this share of its texels on each side a picture is drawn from one level.
constexpr float kOneLevelScale = 0.6f;

unsigned oneLevelSampler() {
  static unsigned sampler = 0;
  static std::uint32_t made = 0;
  if (!sampler || made != GpuContext::generation()) {
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    made = GpuContext::generation();
  }
  return sampler;
}

void enterPicture(const ImDrawList*, const ImDrawCmd* command) {
  const auto& state = *static_cast<const PictureState*>(command->UserCallbackData);
  if (state.unblended) glDisable(GL_BLEND);
  if (state.oneLevel) glBindSampler(0, oneLevelSampler());
}

void leavePicture(const ImDrawList*, const ImDrawCmd* command) {
  const auto& state = *static_cast<const PictureState*>(command->UserCallbackData);
  if (state.unblended) glEnable(GL_BLEND);
  if (state.oneLevel) glBindSampler(0, 0);
}

// Pixels whose centres lie inside [from, to), as the rasteriser fills a quad's span.
int firstPixel(float from) { return static_cast<int>(std::ceil(from - 0.5f)); }

}  // namespace

// What one drawFrame works with.
struct UiDrawer::Frame {
  UiService& ui;
  ImDrawList& list;
  std::deque<ClearedFill>& clearedFills;
  glm::vec2 drawable;
  // Drawable pixels per ImGui unit (above 1 on high-density screens).
  glm::vec2 pixelsPerUnit;
  // The one screen dim that draws this frame.
  const UiImage* topDim = nullptr;

  // ImGui's coordinates run from the top-left corner, in its own units.
  ImVec2 point(glm::vec2 p) const { return ImVec2(p.x / pixelsPerUnit.x, (drawable.y - p.y) / pixelsPerUnit.y); }
  ImVec2 topLeft(const ScreenRect& r) const { return point({r.min.x, r.max.y}); }
  ImVec2 bottomRight(const ScreenRect& r) const { return point({r.max.x, r.min.y}); }
  void fill(const ScreenRect& r, glm::vec4 colour, float rounding = 0.f) const {
    if (r.size().x <= 0.f || r.size().y <= 0.f) return;
    if (rounding <= 0.f && colour.a >= 1.f && r.size().x * r.size().y >= kClearedFillPixels) clear(r, colour);
    else list.AddRectFilled(topLeft(r), bottomRight(r), colourOf(colour), rounding);
  }
  // Part of a sprite, uv from the rectangle's top-left to its bottom-right corner. `whole` is
  // the size the whole picture is drawn at (the rectangle's own when it is the whole).
  void picture(Sprite& sprite, const ScreenRect& r, ImVec2 uvTopLeft, ImVec2 uvBottomRight, glm::vec4 colour,
               bool opaque, std::optional<glm::vec2> whole = std::nullopt) const {
    const glm::vec2 drawn = whole.value_or(r.size());
    // Drawn near its own size a picture needs no blend of two mipmap levels: one level's four
    // texels look the same and cost a software renderer half as much.
    const bool nearSize =
        drawn.x >= kOneLevelScale * float(sprite.width()) && drawn.y >= kOneLevelScale * float(sprite.height());
    const PictureState* state = opaque && nearSize ? &kOpaqueOneLevel
                                : opaque           ? &kOpaque
                                : nearSize         ? &kOneLevel
                                                   : nullptr;
    if (state) list.AddCallback(enterPicture, const_cast<PictureState*>(state));
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(sprite.handle()));
    list.AddImage(id, topLeft(r), bottomRight(r), uvTopLeft, uvBottomRight, colourOf(colour));
    if (state) list.AddCallback(leavePicture, const_cast<PictureState*>(state));
  }
  // An opaque rectangle, filled as the quad would be but without blending.
  void clear(const ScreenRect& r, glm::vec4 colour) const {
    const int x0 = std::max(0, firstPixel(r.min.x)), x1 = std::min(int(drawable.x), firstPixel(r.max.x));
    const int y0 = std::max(0, firstPixel(r.min.y)), y1 = std::min(int(drawable.y), firstPixel(r.max.y));
    if (x1 <= x0 || y1 <= y0) return;
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(colourOf(colour));
    clearedFills.push_back({x0, y0, x1 - x0, y1 - y0, glm::vec4(c.x, c.y, c.z, 1.f)});
    list.AddCallback(
        [](const ImDrawList*, const ImDrawCmd* command) {
          const auto& fill = *static_cast<const ClearedFill*>(command->UserCallbackData);
          glScissor(fill.x, fill.y, fill.width, fill.height);
          glClearColor(fill.colour.r, fill.colour.g, fill.colour.b, fill.colour.a);
          glClear(GL_COLOR_BUFFER_BIT);
        },
        &clearedFills.back());
  }
};

// Defined here, where SpriteLibrary is a complete type, because the unique_ptr member has to be
// able to delete it.
UiDrawer::UiDrawer() = default;
UiDrawer::~UiDrawer() = default;

void UiDrawer::init() {
  if (!ImGui::GetCurrentContext()) {
    Log::warning("UI: the window was opened without UI; widgets will not be drawn");
    return;
  }
  const bool textureMade = ImGui::GetIO().Fonts->TexID != nullptr;
  if (textureMade) ImGui_ImplOpenGL3_DestroyFontsTexture();
  fonts_.load();
  if (textureMade) ImGui_ImplOpenGL3_CreateFontsTexture();
  else ImGui_ImplOpenGL3_CreateDeviceObjects();
  // On the GPU now, the atlas's CPU pictures (an alpha and an RGBA copy of every glyph at every
  // size, tens of megabytes) only take room; the backend builds them again should it need to.
  ImGui::GetIO().Fonts->ClearTexData();
  sprites_ = std::make_unique<SpriteLibrary>(Content::directory() / "sprites");
  ready_ = true;
}

void UiDrawer::shutdown() {
  sprites_.reset();
  // Makes a later drawFrame return early, before drawImage could reach the null sprites_.
  ready_ = false;
}

void UiDrawer::drawFrame(Engine& engine, glm::ivec2 drawableSize) {
  UiService* ui = engine.findService<UiService>();
  // No canvas was ever made: nothing to draw.
  if (!ready_ || !ImGui::GetCurrentContext() || !ui || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
  clearedFills_.clear();
  Frame frame{*ui, *ImGui::GetBackgroundDrawList(), clearedFills_, glm::vec2(drawableSize),
              glm::vec2(scale.x > 0.f ? scale.x : 1.f, scale.y > 0.f ? scale.y : 1.f)};
  // The service's kept list: drawing changes nothing it is made from.
  const std::vector<GameObject*>& objects = ui->objectsInDrawOrder();
  for (auto it = objects.rbegin(); it != objects.rend() && !frame.topDim; ++it)
    if (const UiImage* image = (*it)->getComponent<UiImage>(); image && image->enabled() && image->dimsScreen)
      frame.topDim = image;
  for (GameObject* object : objects) drawObject(frame, *object);
}

void UiDrawer::drawObject(Frame& frame, GameObject& object) {
  ScreenRect rect = RectTransform::screenRect(object, frame.drawable);
  const Selectable* widget = object.getComponent<Selectable>();
  const WidgetLook look = widget ? frame.ui.lookOf(*widget) : WidgetLook::Normal;
  const glm::vec4 tint = widget ? tintOf(*widget, look) : glm::vec4(1.f);
  // A pressed button sinks a little; hovered and pressed ones get a light rim, so the pointer's
  // target shows on any face colour.
  const float rim = std::max(2.f, std::min(rect.size().x, rect.size().y) * 0.04f);
  if (look == WidgetLook::Pressed) rect = {rect.min + glm::vec2(rim), rect.max - glm::vec2(rim)};

  // A button's face is its image (hidden with it); only a button without one gets a plain panel.
  if (const UiImage* image = object.getComponent<UiImage>()) {
    if (image->enabled() && (!image->dimsScreen || image == frame.topDim))
      drawImage(frame, rect, *image, image->color * tint);
  } else if (const Button* button = object.getComponent<Button>(); button && button->enabled()) {
    frame.fill(rect, kPlainButton * tint, rect.size().y * 0.12f / frame.pixelsPerUnit.y);
  }

  if (const Slider* slider = object.getComponent<Slider>(); slider && slider->enabled())
    drawSlider(frame, rect, *slider, tint);
  if ((look == WidgetLook::Highlighted || look == WidgetLook::Pressed) && !object.getComponent<Slider>())
    frame.list.AddRect(frame.topLeft(rect), frame.bottomRight(rect), colourOf(kRim), 0.f, 0,
                       rim / frame.pixelsPerUnit.y);

  if (const Text* text = object.getComponent<Text>(); text && text->enabled()) {
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    drawText(frame, rect, *text, canvas ? canvas->scaleFactor(frame.drawable) : 1.f);
  }
}

// A picture between corners a and b turned about its centre; screen rows run downward, so a
// positive angle turns it clockwise as seen.
static void drawTurned(ImDrawList& list, ImTextureID id, ImVec2 a, ImVec2 b, float degrees, ImU32 colour) {
  const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  auto turned = [&](float x, float y) {
    const float dx = x - centre.x, dy = y - centre.y;
    return ImVec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
  };
  list.AddImageQuad(id, turned(a.x, a.y), turned(b.x, a.y), turned(b.x, b.y), turned(a.x, b.y), ImVec2(0.f, 1.f),
                    ImVec2(1.f, 1.f), ImVec2(1.f, 0.f), ImVec2(0.f, 0.f), colour);
}

void UiDrawer::drawImage(Frame& frame, const ScreenRect& rect, const UiImage& image, glm::vec4 colour) {
  const float fill = std::isnan(image.fillAmount) ? 0.f : std::clamp(image.fillAmount, 0.f, 1.f);
  std::shared_ptr<Sprite> sprite = image.sprite.empty() ? nullptr : sprites_->find(image.sprite);
  if (!sprite) {
    // A plain panel, or the stand-in for a sprite that could not be read (warned once).
    ScreenRect shown = rect;
    shown.max.x = rect.min.x + rect.size().x * fill;
    frame.fill(shown, colour);
    return;
  }
  ScreenRect shown = rect;
  if (image.preserveAspect && sprite->height() > 0) {
    shown = fitted(rect, float(sprite->width()) / float(sprite->height()));
    if (sprite->border()) {
      // The bands left beside or above and below the picture.
      const glm::vec4 border = *sprite->border() * colour;
      frame.fill({rect.min, {shown.min.x, rect.max.y}}, border);
      frame.fill({{shown.max.x, rect.min.y}, rect.max}, border);
      frame.fill({{shown.min.x, rect.min.y}, {shown.max.x, shown.min.y}}, border);
      frame.fill({{shown.min.x, shown.max.y}, {shown.max.x, rect.max.y}}, border);
    }
  }
  if (fill <= 0.f || shown.size().x <= 0.f || shown.size().y <= 0.f) return;
  if (image.rotationDegrees != 0.f && fill >= 1.f) {
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(sprite->handle()));
    drawTurned(frame.list, id, frame.topLeft(shown), frame.bottomRight(shown), image.rotationDegrees, colourOf(colour));
    return;
  }
  if (fill >= 1.f && sprite->cells().useful() && shown.size().x * shown.size().y >= kClearedFillPixels) {
    drawCells(frame, shown, *sprite, colour);
    return;
  }
  shown.max.x = shown.min.x + shown.size().x * fill;
  // Textures keep the picture's top row at v = 1.
  frame.picture(*sprite, shown, ImVec2(0.f, 1.f), ImVec2(fill, 0.f), colour, sprite->opaque() && colour.a >= 1.f);
}

// The picture by runs of like cells along each row: see-through runs skipped, flat opaque ones
// cleared, the rest drawn as quads of their part of the picture.
void UiDrawer::drawCells(Frame& frame, const ScreenRect& shown, Sprite& sprite, glm::vec4 colour) {
  const SpriteCells& cells = sprite.cells();
  const glm::vec2 size = shown.size();
  const float w = float(cells.width()), h = float(cells.height());
  for (int row = 0; row < SpriteCells::kGrid; ++row) {
    // Picture rows run top to bottom; the texture's v and the screen's y run up.
    const float vTop = 1.f - float(cells.texelY(row)) / h, vBottom = 1.f - float(cells.texelY(row + 1)) / h;
    for (int column = 0; column < SpriteCells::kGrid;) {
      const SpriteCells::Kind kind = cells.kind(column, row);
      const glm::u8vec4 texel = cells.colour(column, row);
      int end = column + 1;
      while (end < SpriteCells::kGrid && cells.kind(end, row) == kind &&
             (kind != SpriteCells::Kind::Flat || cells.colour(end, row) == texel))
        ++end;
      const float uLeft = float(cells.texelX(column)) / w, uRight = float(cells.texelX(end)) / w;
      const ScreenRect part{shown.min + glm::vec2(uLeft, vBottom) * size, shown.min + glm::vec2(uRight, vTop) * size};
      const glm::vec4 flat = glm::vec4(texel) / 255.f * colour;
      if (kind == SpriteCells::Kind::Flat && flat.a >= 1.f) {
        frame.clear(part, flat);
      } else if (kind != SpriteCells::Kind::SeeThrough) {
        frame.picture(sprite, part, ImVec2(uLeft, vTop), ImVec2(uRight, vBottom), colour, false, size);
      }
      column = end;
    }
  }
}

void UiDrawer::drawSlider(Frame& frame, const ScreenRect& rect, const Slider& slider, glm::vec4 tint) {
  const glm::vec2 size = rect.size();
  if (size.x <= 0.f || size.y <= 0.f) return;
  // A track of half the height, filled to the value, with a round handle of the full height.
  const float radius = size.y * 0.5f;
  const float mid = rect.centre().y;
  const ScreenRect track{{rect.min.x, mid - size.y * 0.25f}, {rect.max.x, mid + size.y * 0.25f}};
  const float rounding = size.y * 0.25f / frame.pixelsPerUnit.y;
  frame.fill(track, slider.backgroundColor * tint, rounding);
  // The handle is centred on this x, so at a normalized value of 0 half of it lies left of the
  // rectangle.
  const float at = rect.min.x + size.x * slider.normalizedValue();
  frame.fill({track.min, {at, track.max.y}}, slider.fillColor * tint, rounding);
  // The fill colour moved 35% towards white, so the handle stands out from the track: a channel of
  // 0.2 becomes 0.48 before the tint.
  const glm::vec4 handle = glm::mix(slider.fillColor, glm::vec4(1.f), 0.35f) * tint;
  frame.list.AddCircleFilled(frame.point({at, mid}), radius / frame.pixelsPerUnit.y, colourOf(handle), 24);
}

void UiDrawer::drawText(Frame& frame, const ScreenRect& rect, const Text& text, float scale) {
  if (text.text.empty() || text.fontSize <= 0.f) return;
  const float pixels = text.fontSize * scale;
  ImFont* font = fonts_.pick(pixels);
  if (!font) return;
  const float size = pixels / frame.pixelsPerUnit.y;
  const glm::vec2 anchor = textAnchorFraction(text.alignment);
  const ImVec2 topLeft = frame.topLeft(rect), bottomRight = frame.bottomRight(rect);
  const ImVec2 box(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);

  const std::vector<std::string_view> lines = breakLines(*font, size, text.text, text.wrap, box.x);

  const ImU32 colour = colourOf(text.color);
  float y = topLeft.y + (box.y - size * float(lines.size())) * anchor.y;
  for (std::string_view line : lines) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, begin, end).x;
    frame.list.AddText(font, size, ImVec2(topLeft.x + (box.x - width) * anchor.x, y), colour, begin, end);
    y += size;
  }
}

}  // namespace sl
