/*
 * Draws one camera's view of a list of items with OpenGL. render() culls the items and picks their
 * level of detail, has drawShadows() fill the shadow map if something lit needs it, then draws
 * opaque batches, sky and transparent batches in that order. batch() turns sorted entries into
 * instanced draws, and upload() sends their instance data to the one buffer the draws read. The
 * shadow pass and the main pass share instances_ and batches_, so the shadow pass must have issued
 * its draws before the main pass refills them.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace sl {
namespace {

// The longest of the three axis columns, by which a bounding radius grows at most when the matrix
// only rotates and scales: a scale of (1, 2, 3) gives 3.
float maxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The range check comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. An item on such a layer is on no mask.
bool onMask(const DrawItem& item, std::uint32_t mask) {
  return item.layer >= 0 && item.layer < 32 && (mask & (1u << item.layer)) != 0;
}

}  // namespace

Renderer::Renderer(TextureLibrary& textures, int maxShadowMapSize)
    : textures_(textures), shadowMap_(kSmallestShadowMap), maxShadowMapSize_(maxShadowMapSize) {}

Renderer::~Renderer() {
  // A vertex array belongs to the context that made it. After a change of generation the number
  // could name some other object, so it is left alone.
  if (emptyVao_ && generation_ == GpuContext::generation()) glDeleteVertexArrays(1, &emptyVao_);
}

// Reading resets the count, so each call returns the draws since the previous one, shadow and sky
// draws included.
int Renderer::takeDrawCalls() {
  const int calls = drawCalls_;
  drawCalls_ = 0;
  return calls;
}

void Renderer::clearScreen(glm::ivec2 screenSize) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenSize.x, screenSize.y);
  // glClear obeys the scissor box and the depth mask, so both are reset or part of the old picture
  // could survive.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::clearTarget(RenderTexture& target) {
  target.bindTarget();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A texture set directly wins over one set by name. White stands in when neither yields one, so
// the result can be bound without a null check.
Texture* Renderer::resolveTexture(const Material& material, const RenderTexture* target) {
  Texture* texture = material.mainTexture.get();
  if (!texture && !material.mainTextureName.empty()) texture = textures_.find(material.mainTextureName).get();
  // Sampling the picture being drawn is undefined in GL; such a material shows plain colour.
  if (!texture || texture == target) texture = TextureLibrary::white().get();
  return texture;
}

// Appends one instance per entry and joins neighbours that share mesh, shader and texture, so how
// well it merges depends on the caller's sorting. Meshes A, A, B with the same shader and texture
// on empty lists give two batches: first 0 with count 2, and first 2 with count 1.
void Renderer::batch(const std::vector<Entry>& entries, bool mergeShaders) {
  for (const Entry& e : entries) {
    const DrawItem& item = *e.item;
    const ShaderKind shader = mergeShaders ? ShaderKind::Lit : item.material->shader;
    Batch* last = batches_.empty() ? nullptr : &batches_.back();
    // A batch can grow only while its run ends at the tail of instances_, which may no longer hold
    // for the last batch once render() has reordered them. A new batch takes its depth from its
    // first entry, the nearest one when the entries are sorted nearest first.
    if (!last || last->mesh != e.mesh || last->shader != shader || last->texture != e.texture ||
        last->first + last->count != int(instances_.size()))
      last = &batches_.emplace_back(Batch{e.mesh, shader, e.texture, int(instances_.size()), 0, e.depth});
    ++last->count;
    // The inverse transpose keeps normals perpendicular to their surface when the scale differs
    // between axes.
    instances_.push_back({item.world, glm::inverseTranspose(glm::mat3(item.world)), item.material->color});
  }
}

void Renderer::upload() {
  glBindBuffer(GL_ARRAY_BUFFER, GpuContext::instanceBuffer());
  // A fresh store each pass lets the driver keep the previous one in flight.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(InstanceData)), instances_.data(),
               GL_STREAM_DRAW);
}

bool Renderer::drawShadows(const CameraView& camera, const Frustum& view, std::span<const DrawItem> items,
                           const SceneLighting& lighting, int viewHeight) {
  // As many texels across as the view has pixels up, so a texel is about a pixel in the middle of
  // the shadowed range: finer costs fill and lookups (a bigger map misses the caches) for no
  // better picture. It only grows, so views of other sizes in a frame don't make it anew.
  int size = kSmallestShadowMap;
  while (size < viewHeight && size < maxShadowMapSize_) size *= 2;
  // The size must be settled before aim(), and aim() must come before the light's matrix and texel
  // size are read below.
  shadowMap_.resize(std::max(shadowMap_.size(), size));
  // A shadow area of no size would divide by zero; a tenth of a unit is as small as it gets.
  shadowMap_.aim(glm::normalize(lighting.sun.direction), camera.position, camera.rotation * glm::vec3(0, 0, 1),
                 std::max(0.1f, std::min(lighting.sun.shadowDistance, camera.farClip)));
  const Frustum lightBox(shadowMap_.lightViewProjection());
  // A caster counts only when its shadow can fall into the view.
  const glm::vec3 toGround = glm::normalize(lighting.sun.direction);
  casters_.clear();
  for (const DrawItem& item : items) {
    // Transparent items cast no shadow, whatever their castShadows flag says.
    if (!item.castShadows || !item.mesh || !item.material || item.material->shader == ShaderKind::Transparent ||
        !onMask(item, camera.cullingMask))
      continue;
    const glm::vec3 centre = glm::vec3(item.world * glm::vec4(item.mesh->boundsCentre(), 1.f));
    const float radius = item.mesh->boundsRadius() * maxScale(item.world);
    // In the sun's picture a caster covers radius / texel size texels.
    if (lightBox.intersectsSphere(centre, radius) && view.intersectsSweptSphere(centre, radius, toGround))
      casters_.push_back({&item, item.mesh->forRadiusInPixels(radius / shadowMap_.texelWorldSize()), nullptr, 0.f});
  }
  if (casters_.empty()) return false;
  // With few casters, or where layers can't be copied, the whole map is simply drawn anew and the
  // record of placements stays as it was.
  if (casters_.size() < kKeptShadowCasters || !ShadowMap::layersCopyable()) {
    shadowMap_.beginMovingPass(false);
    drawCasters(casters_);
    return true;
  }
  // What moved since the last frame goes over a kept picture of what did not; that picture is
  // drawn again only when the light's box or the set of still casters changes.
  std::vector<CasterPlacement> placements;
  placements.reserve(casters_.size());
  moving_.clear();
  still_.clear();
  for (const Entry& e : casters_) {
    // The mesh is part of the key, so a change in level of detail counts as a move even if the
    // object stands still.
    const CasterPlacement placement{e.item->source, e.item->placement, e.mesh};
    placements.push_back(placement);
    // An object at placement 7 in the last list and 8 now is moving. If it is still at 8 the next
    // time it is found in the list and joins the still ones, which redraws their layer once.
    // Without a source an item can't be recognised again, so it counts as moving.
    const bool moved =
        !placement.source || !std::binary_search(lastPlacements_.begin(), lastPlacements_.end(), placement);
    (moved ? moving_ : still_).push_back(e);
  }
  // Sorted for the binary search in the next pass, when this list has become lastPlacements_.
  std::sort(placements.begin(), placements.end());
  std::vector<CasterPlacement> stillPlacements;
  for (const Entry& e : still_) stillPlacements.push_back({e.item->source, e.item->placement, e.mesh});
  // Both sides are sorted, so the comparison below tells whether the set changed and not merely
  // the order of the items.
  std::sort(stillPlacements.begin(), stillPlacements.end());
  if (!shadowMap_.stillLayerKept() || stillPlacements != stillPlacements_ ||
      shadowMap_.lightViewProjection() != stillLight_) {
    shadowMap_.beginStillPass();
    drawCasters(still_);
    stillPlacements_ = std::move(stillPlacements);
    stillLight_ = shadowMap_.lightViewProjection();
  }
  // With nothing moving, the kept layer serves as the shadow map as it is and no caster is drawn.
  if (moving_.empty()) {
    shadowMap_.useStillLayer();
  } else {
    shadowMap_.beginMovingPass(true);
    drawCasters(moving_);
  }
  lastPlacements_ = std::move(placements);
  return true;
}

// Reorders the caller's list by mesh, so that copies lie side by side. Shaders are merged and
// caster entries carry no texture, which leaves the mesh as the one thing that splits a batch.
void Renderer::drawCasters(std::vector<Entry>& casters) {
  std::sort(casters.begin(), casters.end(), [](const Entry& a, const Entry& b) { return a.mesh < b.mesh; });
  instances_.clear();
  batches_.clear();
  batch(casters, true);
  if (!instances_.empty()) upload();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces don't
  // shadow themselves through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  shaders_.shadow.use();
  glUniformMatrix4fv(shaders_.shadow.uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(shadowMap_.lightViewProjection()));
  for (const Batch& b : batches_) {
    b.mesh->drawInstances(b.first, b.count);
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Relies on render() having set the scissor box: glClear ignores the viewport and would otherwise
// wipe the other cameras' parts of the target.
void Renderer::clear(const CameraView& camera) {
  glDepthMask(GL_TRUE);
  switch (camera.clearMode) {
    case ClearMode::Color:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    case ClearMode::DepthOnly:
    // Sky leaves the colour alone because drawSky() later fills the pixels no opaque object
    // covered.
    case ClearMode::Sky: glClear(GL_DEPTH_BUFFER_BIT); return;
    case ClearMode::Nothing: return;
  }
}

void Renderer::drawSky(const CameraView& camera, const SceneLighting& lighting, float aspect) {
  // The core profile draws nothing without a bound vertex array, even when no attributes are read.
  // It is made again when the context's generation has changed.
  if (!emptyVao_ || generation_ != GpuContext::generation()) {
    glGenVertexArrays(1, &emptyVao_);
    generation_ = GpuContext::generation();
  }
  ShaderProgram& sky = shaders_.sky;
  sky.use();
  // The conjugate of a unit quaternion is its inverse. Leaving the camera's position out keeps the
  // sky equally far away wherever the camera goes.
  const glm::mat4 rotationOnly = glm::mat4_cast(glm::conjugate(camera.rotation));
  const glm::mat4 inverse = glm::inverse(camera.projection(aspect) * rotationOnly);
  glUniformMatrix4fv(sky.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky.uniform("uSkyTop"), 1, glm::value_ptr(lighting.skyTop));
  glUniform3fv(sky.uniform("uSkyHorizon"), 1, glm::value_ptr(lighting.skyHorizon));
  glUniform3fv(sky.uniform("uSkyGround"), 1, glm::value_ptr(lighting.skyGround));
  // Drawn on the far plane after the opaque objects, so only the pixels they left empty pay for
  // its shading.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is the far plane's own value, so GL_LESS would reject the sky everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Writing and GL_LESS are restored because the next draws, and later depth clears, count on
  // them.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++drawCalls_;
}

void Renderer::prepare(ShaderProgram& program, const CameraView& camera, const glm::mat4& viewProjection,
                       const SceneLighting& lighting, bool shadowsOn) {
  program.use();
  glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(program.uniform("uMainTex"), 0);
  glUniform3fv(program.uniform("uCameraPos"), 1, glm::value_ptr(camera.position));
  glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(lighting.fogColor));
  glUniform3f(program.uniform("uFog"), lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.f : 0.f);
  // The uniforms from here on are set for the lit program alone.
  if (&program != &shaders_.lit) return;
  const SceneLighting::Sun& sun = lighting.sun;
  // A disabled sun turns black, which leaves lit materials with the ambient light.
  const glm::vec3 sunColor = sun.enabled ? sun.color * sun.intensity : glm::vec3(0.f);
  glUniform3fv(program.uniform("uToLight"), 1, glm::value_ptr(-glm::normalize(sun.direction)));
  glUniform3fv(program.uniform("uLightColor"), 1, glm::value_ptr(sunColor));
  glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));
  // Texture unit 1 holds the shadow map, as unit 0 is rebound with each change of main texture.
  glUniform1i(program.uniform("uShadowMap"), 1);
  glUniform2f(program.uniform("uShadow"), sun.shadowStrength, shadowsOn ? 1.f : 0.f);
  // Tied to the texel size so that the offset grows with coarser maps: texels of 0.02 units give
  // 0.03.
  glUniform1f(program.uniform("uShadowNormalOffset"), shadowMap_.texelWorldSize() * 1.5f);
  glUniformMatrix4fv(program.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMap_.lookupMatrix()));
  if (shadowsOn) shadowMap_.bindTexture(1);
}

void Renderer::drawBatches(std::size_t from, std::size_t to, const CameraView& camera, const glm::mat4& viewProjection,
                           const SceneLighting& lighting, bool shadowsOn) {
  // Starting from null makes each call set up its program and texture afresh, which the
  // transparent range needs because drawSky() has switched programs in between.
  ShaderProgram* current = nullptr;
  Texture* bound = nullptr;
  for (std::size_t i = from; i < to; ++i) {
    const Batch& b = batches_[i];
    // Transparent batches share the unlit program; the blending that sets them apart is switched
    // on by render().
    ShaderProgram& program = b.shader == ShaderKind::Lit ? shaders_.lit : shaders_.unlit;
    if (&program != current) {
      prepare(program, camera, viewProjection, lighting, shadowsOn);
      current = &program;
    }
    if (b.texture != bound) {
      b.texture->bind(0);
      bound = b.texture;
    }
    b.mesh->drawInstances(b.first, b.count);
    ++drawCalls_;
  }
}

void Renderer::render(const CameraView& camera, std::span<const DrawItem> items, const SceneLighting& lighting,
                      glm::ivec2 screenSize) {
  const glm::ivec2 size = camera.target ? glm::ivec2(camera.target->width(), camera.target->height()) : screenSize;
  const glm::vec2 pixels(size);
  const int x = int(std::lround(camera.viewport.x * pixels.x)), y = int(std::lround(camera.viewport.y * pixels.y));
  const int w = int(std::lround(camera.viewport.z * pixels.x)), h = int(std::lround(camera.viewport.w * pixels.y));
  // A viewport that rounds to nothing is skipped, which also keeps the aspect ratio below from
  // dividing by zero.
  if (w <= 0 || h <= 0) return;
  const float aspect = float(w) / float(h);
  const glm::mat4 view = camera.view();
  const glm::mat4 viewProjection = camera.projection(aspect) * view;
  const Frustum frustum(viewProjection);
  const RenderTexture* target = camera.target.get();
  // On-screen radius in pixels of a sphere of radius 1 at view depth 1.
  const float pixelsPerUnit =
      float(h) * 0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.f)) * 0.5f);

  opaque_.clear();
  transparent_.clear();
  bool anyLit = false;
  for (const DrawItem& item : items) {
    if (!item.mesh || !item.material || !onMask(item, camera.cullingMask)) continue;
    const glm::vec3 centre = glm::vec3(item.world * glm::vec4(item.mesh->boundsCentre(), 1.f));
    const float radius = item.mesh->boundsRadius() * maxScale(item.world);
    if (!frustum.intersectsSphere(centre, radius)) continue;
    // Depth grows away from the camera. With a field of view of 90 degrees and a height of 1080,
    // pixelsPerUnit is 540, so a radius of 3 at depth 5 covers 3 * 540 / sqrt(25 - 9) = 405
    // pixels. At or inside the sphere the root would be zero or undefined, so the full mesh is
    // used there.
    const float depth = (view * glm::vec4(centre, 1.f)).z;
    // A sphere seen from `depth` away spans the angle whose tangent is radius / sqrt(depth^2 - radius^2).
    Mesh* mesh = depth > radius * 1.01f
                     ? item.mesh->forRadiusInPixels(radius * pixelsPerUnit / std::sqrt(depth * depth - radius * radius))
                     : item.mesh;
    Entry entry{&item, mesh, resolveTexture(*item.material, target), depth};
    if (item.material->shader == ShaderKind::Transparent) {
      transparent_.push_back(entry);
    } else {
      anyLit |= item.material->shader == ShaderKind::Lit;
      opaque_.push_back(entry);
    }
  }

  const SceneLighting::Sun& sun = lighting.sun;
  // With no caster in reach the map still holds an earlier picture's shadows: look nothing up.
  const bool shadowsOn = anyLit && sun.enabled && sun.shadows && sun.shadowStrength > 0.f &&
                         drawShadows(camera, frustum, items, lighting, h);

  // Bound only now, because the shadow pass binds framebuffers and sets GL state of its own; the
  // settings below are made again for the same reason.
  if (camera.target) camera.target->bindTarget();
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  clear(camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  // Copies of a mesh stay one instanced draw, nearest first; the draws then go nearest first
  // too, so what lies behind fails the depth test before the software renderer shades it.
  std::sort(opaque_.begin(), opaque_.end(), [](const Entry& a, const Entry& b) {
    // Depth comes last among the keys: shader, texture and mesh first bring together what can
    // share a draw, and depth then puts the nearest copy at the front, where batch() reads it.
    if (a.item->material->shader != b.item->material->shader)
      return a.item->material->shader < b.item->material->shader;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.depth < b.depth;
  });
  // Farthest first, since blending needs what lies behind to be there already. The stable sort
  // keeps items of equal depth in list order.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
  instances_.clear();
  batches_.clear();
  batch(opaque_, false);
  const std::size_t opaqueEnd = batches_.size();
  // Moving batches is harmless to their data, as each carries its own range of instances_. It has
  // to happen before the transparent ones are appended, whose order must stay farthest first.
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
  batch(transparent_, false);
  if (!batches_.empty()) upload();
  drawBatches(0, opaqueEnd, camera, viewProjection, lighting, shadowsOn);
  // Placed after the opaque draws, whose depths mask it, and before the transparent ones, which
  // must blend over it.
  if (camera.clearMode == ClearMode::Sky) drawSky(camera, lighting, aspect);
  if (opaqueEnd < batches_.size()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depths but write none, so they don't hide
    // one another.
    glDepthMask(GL_FALSE);
    drawBatches(opaqueEnd, batches_.size(), camera, viewProjection, lighting, shadowsOn);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // The scissor box is this camera's own and would clip clears and blits that follow.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sl
