/*
 * Draws the engine's frames with OpenGL 3.3, from scene views to the interface on top. A frame
 * runs BeginFrame, DrawView per camera, DrawOverlay, then EndFrame; DrawOverlay matters even with
 * an empty batch, since it also brings the kept picture to the screen. A screen view may pass
 * through the multisample target, then the blur source, then the kept picture, while a view with a
 * target texture skips the first and last. Small caches of the bound program, material and
 * lightmap spare repeated GL calls, so code that changes GL state behind them must reset them.
 */
#include "engine/render/gl/gl_backend.hpp"

#include <epoxy/gl.h>

#include <array>
#include <cstring>

#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gl_resources.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/gl/screen_samples.hpp"

namespace engine {
namespace {

using gl::Program;

// Indexes `programs_`; Count comes last because it gives that array its size.
enum class ProgramKind { Standard, Unlit, Dynamic, Sky, MotionBlur, Overlay, Count };

// With a buffer bound, GL takes the pointer arguments of attribute and draw calls as byte offsets
// into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// A vertex array over its own vertex and index buffers for a vertex with `position`
/// (`positionSize` floats), `uv` and `rgba` members, re-filled every frame.
template <class Vertex>
void MakeStreamedVertexArray(GLint positionSize, GLuint& vao, GLuint& vertices, GLuint& indices) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    // The vertex array records the index buffer binding and, through each attribute pointer, the
    // vertex buffer bound at that time. It must therefore be bound before both, and later draws
    // need only bind the vertex array.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, kStride,
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // The packed colour is read byte by byte and scaled to 0..1. On a little-endian machine
    // 0xFF000080 lies in memory as 80 00 00 FF, so the attribute arrives as (0.502, 0, 0, 1):
    // alpha first, red last.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, Offset(offsetof(Vertex, rgba)));
}

// Alpha is dropped; the uniform has three components.
void SetColor3(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// The backend behind CreateGlBackend. It owns its GL objects and needs the same context current
// from Initialize to the destructor.
class GlBackend final : public RenderBackend {
  public:
    bool Initialize(std::string& error, ScreenMultisampling multisampling, std::string_view device);
    ~GlBackend() override;

    void BeginFrame(int width, int height) override;
    void DrawView(const ViewFrame& view) override;
    void DrawOverlay(const Batch2D& batch, int width, int height) override;
    void EndFrame() override;
    void SetKeepPicture(bool keep) override;
    bool ShowKeptPicture() override;
    bool ReadPixels(const Texture* target, std::vector<std::uint8_t>& rgba, int& width,
                    int& height) override;
    void WaitIdle() override { glFinish(); }

  private:
    Program& Use(ProgramKind kind, const ViewFrame* view);
    void LoadViewUniforms(Program& program, const ViewFrame& view);
    void BindMaterial(Program& program, const Material& material);
    void SetBlend(const Material& material);
    void BindLightmap(const Program& program, const ViewFrame& view, int index);
    void DrawMesh(const ViewFrame& view, const DrawCommand& draw);
    void DrawDynamic(const ViewFrame& view, const DrawCommand& draw);
    void DrawSky(const ViewFrame& view);
    void DrawMotionBlur(const ViewFrame& view, GLuint destination);
    void Resolve(const ViewFrame& view, GLuint into);
    void CopyKeptToScreen();
    void UploadStreams(const ViewFrame& view);
    // Whether screen views are drawn into `kept_` instead of straight to the screen: while a
    // picture is to be kept, or when multisampled views are resolved through it.
    [[nodiscard]] bool ViewsIntoKept() const { return keep_ || (throughPicture_ && samples_ > 0); }

    std::unique_ptr<gl::ResourceCache> cache_;
    std::array<Program, static_cast<std::size_t>(ProgramKind::Count)> programs_;
    // A view with motion blur is rendered here first, because the blur pass reads its colour and
    // depth as textures.
    gl::SampledTarget blurSource_;
    gl::MultisampleTarget multisample_;  // the screen's views are drawn here, then resolved
    int samples_ = 0;                    // per pixel of the screen's views; 0 draws them directly
    bool throughPicture_ = false;        // resolved into kept_, then copied into the screen
    bool multisampleFresh_ = false;      // this frame's first screen view has not started it yet
    gl::SampledTarget kept_;  // the screen's views, kept while an idle window asks (SetKeepPicture)
    bool keep_ = false;
    // True once a finished picture in `kept_` has been copied to the screen; false again after a
    // frame without screen views or when keeping is switched off.
    bool keptValid_ = false;
    bool viewsToShow_ = false;  // this frame's screen views went into kept_
    // Has no attributes; the core profile still demands a bound vertex array for the sky and blur
    // triangles.
    GLuint emptyVao_ = 0;
    // Holds the instances of the current view only; UploadStreams refills it for each view.
    GLuint instanceBuffer_ = 0;
    GLuint dynamicVao_ = 0, dynamicVertices_ = 0, dynamicIndices_ = 0;
    GLuint overlayVao_ = 0, overlayVertices_ = 0, overlayIndices_ = 0;
    // Number of the view being drawn. Each program remembers the number it last loaded uniforms
    // for, so Use can tell whether they are out of date.
    unsigned viewSerial_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    /// What the GL state holds now, so equal neighbouring draws set nothing again.
    const Program* usedProgram_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    // -2 means nothing is set yet. A draw with index -1, which BindLightmap takes as no lightmap,
    // then still counts as a change and sets the mode.
    int boundLightmap_ = -2;
};

bool GlBackend::Initialize(std::string& error, ScreenMultisampling multisampling,
                           std::string_view device) {
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33 and 4.1 is 41. The
    // call needs a current context.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 or newer is needed";
        return false;
    }
    struct Source {
        ProgramKind kind;
        const char* vertex;
        const char* fragment;
    };
    const Source sources[] = {
        {ProgramKind::Standard, gl::kMeshVertex, gl::kStandardFragment},
        {ProgramKind::Unlit, gl::kMeshVertex, gl::kUnlitFragment},
        {ProgramKind::Dynamic, gl::kDynamicVertex, gl::kDynamicFragment},
        {ProgramKind::Sky, gl::kFullscreenVertex, gl::kSkyFragment},
        {ProgramKind::MotionBlur, gl::kFullscreenVertex, gl::kMotionBlurFragment},
        {ProgramKind::Overlay, gl::kOverlayVertex, gl::kOverlayFragment},
    };
    // Stops at the first program that does not build, with the reason left in `error` by Build.
    for (const Source& source : sources) {
        if (!programs_[static_cast<std::size_t>(source.kind)].Build(source.vertex, source.fragment,
                                                                    error))
            return false;
    }
    cache_ = std::make_unique<gl::ResourceCache>();
    throughPicture_ = multisampling == ScreenMultisampling::ThroughPicture;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Without a device name from the caller, the driver's renderer string is used. GL owns that
    // string, so the view may point at it without a copy.
    if (device.empty()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        device = name ? name : "";
    }
    // A count of 0 turns multisampling off, and with it the detour through the kept picture that
    // `throughPicture_` asks for.
    samples_ = gl::ScreenSampleCount(device, maxSamples, gl::AskedScreenSamples());
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);

    // Streamed vertices: position (3D or 2D), uv, packed 0xRRGGBBAA colour.
    MakeStreamedVertexArray<DynamicVertex>(3, dynamicVao_, dynamicVertices_, dynamicIndices_);
    MakeStreamedVertexArray<Vertex2D>(2, overlayVao_, overlayVertices_, overlayIndices_);
    glBindVertexArray(0);
    return true;
}

GlBackend::~GlBackend() {
    for (Program& program : programs_)
        program.Release();
    blurSource_.Release();
    multisample_.Release();
    kept_.Release();
    // When a program failed to build, these names are still 0, which GL skips when deleting.
    const GLuint arrays[] = {emptyVao_, dynamicVao_, overlayVao_};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {instanceBuffer_, dynamicVertices_, dynamicIndices_, overlayVertices_,
                              overlayIndices_};
    glDeleteBuffers(5, buffers);
    cache_.reset();
}

// Clears the screen and starts the frame's bookkeeping. The size given here is what the kept
// picture and a ReadPixels of the screen go by, so it has to precede both.
void GlBackend::BeginFrame(int width, int height) {
    stats_ = {};
    screenWidth_ = width;
    screenHeight_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask: with writes off, the depth buffer would keep its old values.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    viewsToShow_ = false;
    multisampleFresh_ = true;
}

// Switching off forgets the kept picture but frees its memory only if multisampled views do not
// still pass through it.
void GlBackend::SetKeepPicture(bool keep) {
    keep_ = keep;
    if (!keep) {
        keptValid_ = false;
        if (!ViewsIntoKept())
            kept_.Release();
    }
}

// Stands in for drawing the screen views again: call it after BeginFrame, which resets
// `viewsToShow_`, and before DrawOverlay, which does the copy. It returns false when there is no
// finished picture or the window size has changed, and the views must then be drawn.
bool GlBackend::ShowKeptPicture() {
    // `keptValid_` alone is not enough: it also becomes true when views merely pass through
    // `kept_` while nobody asked to keep them.
    if (!keep_ || !keptValid_ || kept_.width != screenWidth_ || kept_.height != screenHeight_)
        return false;
    viewsToShow_ = true;
    return true;
}

// Copies pixel for pixel, with no scaling. The picture counts as valid from here on, since the
// frame's views are all in it by the time the overlay starts.
void GlBackend::CopyKeptToScreen() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, kept_.width, kept_.height, 0, 0, kept_.width, kept_.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    viewsToShow_ = false;
    keptValid_ = true;
    ++stats_.drawCalls;
}

Program& GlBackend::Use(ProgramKind kind, const ViewFrame* view) {
    Program& program = programs_[static_cast<std::size_t>(kind)];
    // Uniforms belong to a program, so after a switch the remembered material and lightmap no
    // longer say what the new program holds and must be set again.
    if (usedProgram_ != &program) {
        glUseProgram(program.id);
        usedProgram_ = &program;
        boundMaterial_ = nullptr;
        boundLightmap_ = -2;
    }
    // Loads the view's values once per program and view: if three meshes in view 8 share a program
    // last loaded for view 7, only the first loads them. Sky, blur and overlay pass null and set
    // their own uniforms.
    if (view && program.viewSerial != viewSerial_) {
        LoadViewUniforms(program, *view);
        program.viewSerial = viewSerial_;
    }
    return program;
}

// One function serves programs with different uniforms, because GL ignores a value set to location
// -1, meaning a uniform the program lacks.
void GlBackend::LoadViewUniforms(Program& program, const ViewFrame& view) {
    glUniformMatrix4fv(program.view, 1, GL_FALSE, &view.view[0][0]);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, &view.projection[0][0]);
    glUniform3fv(program.cameraPosition, 1, &view.cameraPosition[0]);
    const RenderSettings& settings = *view.settings;
    // 0 means no fog, so the modes are shifted up by one: a mode with enum value 0 is sent as 1.
    glUniform1i(program.fogMode, settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0);
    SetColor3(program.fogColor, settings.fogColor);
    glUniform3f(program.fogParams, settings.fogStartDistance, settings.fogEndDistance,
                settings.fogDensity);
    SetColor3(program.ambientSky, settings.ambientSkyColor * settings.ambientIntensity);
    SetColor3(program.ambientEquator, settings.ambientEquatorColor * settings.ambientIntensity);
    SetColor3(program.ambientGround, settings.ambientGroundColor * settings.ambientIntensity);
    glUniform1i(program.hasSun, view.hasSun ? 1 : 0);
    glUniform3fv(program.sunDirection, 1, &view.sun.direction[0]);
    glUniform3fv(program.sunColor, 1, &view.sun.color[0]);
    const auto count = static_cast<GLsizei>(view.lights.size());
    if (count > 0 && program.lightPosition >= 0) {
        // Gathers each light property into its own array, as the uniforms are laid out. `params`
        // packs range, cosine of the spot angle, and 1 for a spot light or 0 for other types.
        std::array<Vector3, 16> position, direction, color, params;
        for (GLsizei i = 0; i < count; ++i) {
            const LightSample& light = view.lights[static_cast<std::size_t>(i)];
            position[i] = light.position;
            direction[i] = light.direction;
            color[i] = light.color;
            params[i] = {light.range, light.spotCosine, light.type == LightType::Spot ? 1 : 0};
        }
        glUniform3fv(program.lightPosition, count, &position[0][0]);
        glUniform3fv(program.lightDirection, count, &direction[0][0]);
        glUniform3fv(program.lightColor, count, &color[0][0]);
        glUniform3fv(program.lightParams, count, &params[0][0]);
    }
}

// Sets colour, texture, shading values and culling, but not blending, which is SetBlend's part. It
// leaves `boundMaterial_` to the caller, as DrawMesh remembers the material and DrawDynamic does
// not.
void GlBackend::BindMaterial(Program& program, const Material& material) {
    glUniform4f(program.color, material.color.r, material.color.g, material.color.b,
                material.color.a);
    glUniform4f(program.mainST, material.mainTextureScale.x, material.mainTextureScale.y,
                material.mainTextureOffset.x, material.mainTextureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Texture(material.mainTexture));
    glUniform1i(program.hasTexture, material.mainTexture ? 1 : 0);
    glUniform1f(program.colorscale, material.GetFloat("_Colorscale", 1.0f));
    glUniform1f(program.grayscale, material.GetFloat("_Grayscale", 0.0f));
    glUniform1f(program.glossiness, material.GetFloat("_Glossiness", 0.0f));
    glUniform1f(program.fogScale, material.GetFloat("_FogScale", 1.0f));
    SetColor3(program.emission, material.GetColor("_EmissionColor", Color::black));
    if (material.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void GlBackend::SetBlend(const Material& material) {
    switch (material.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5
        // over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0. Depth is still tested but not written, so a
        // see-through surface does not hide what is drawn after it.
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        // Adds colour weighted by source alpha and leaves the target's alpha alone: 0.4 at alpha
        // 0.5 adds 0.2.
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Uploads all instances and dynamic geometry of a view in one go; the draws then pick their share
// by `firstInstance` and `firstIndex`. It must run before the view's first draw.
void GlBackend::UploadStreams(const ViewFrame& view) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(view.instances.size() * sizeof(InstanceData)),
                 view.instances.data(), GL_STREAM_DRAW);
    if (view.dynamicIndices.empty())
        return;
    // The index buffer binding belongs to the vertex array, so the index upload below reaches
    // `dynamicIndices_` only while this one is bound.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(view.dynamicVertices.size() * sizeof(DynamicVertex)),
                 view.dynamicVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(view.dynamicIndices.size() * sizeof(std::uint32_t)),
                 view.dynamicIndices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Draws one submesh for a run of instances. Program, material and lightmap are settled in that
// order, since a change of program in Use clears the other two.
void GlBackend::DrawMesh(const ViewFrame& view, const DrawCommand& draw) {
    const SubMesh range = draw.mesh->GetSubMesh(draw.submesh);
    if (range.indexCount == 0)
        return;
    const bool unlit = draw.material->shader == "Unlit" || draw.material->shader == "Particle";
    Program& program = Use(unlit ? ProgramKind::Unlit : ProgramKind::Standard, &view);
    // Compares addresses, not contents. DrawView clears the pointer, so a material edited between
    // two views is still loaded again.
    if (boundMaterial_ != draw.material) {
        BindMaterial(program, *draw.material);
        SetBlend(*draw.material);
        boundMaterial_ = draw.material;
    }
    if (boundLightmap_ != draw.lightmapIndex) {
        BindLightmap(program, view, draw.lightmapIndex);
        boundLightmap_ = draw.lightmapIndex;
    }

    gl::GpuMesh& gpu = cache_->Mesh(draw.mesh);
    glBindVertexArray(gpu.vao);
    // OpenGL 3.3 has no base-instance draw call, so the instance attributes are re-pointed
    // instead: with `firstInstance` 10 they start 10 * sizeof(InstanceData) bytes in. The pointers
    // take the buffer bound here, so this bind must come first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl::PointInstanceAttributes(draw.firstInstance * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            Offset(range.indexStart * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(draw.instanceCount));
    ++stats_.drawCalls;
    // For example, 300 indices drawn for 5 instances count as 500 triangles.
    stats_.triangles += static_cast<int>(range.indexCount / 3 * draw.instanceCount);
    stats_.instances += static_cast<int>(draw.instanceCount);
}

// Chooses mode 0 for no lightmap, 1 for colour only and 2 for colour with direction. A negative
// index or a slot without a colour texture gives 0 and leaves the textures of earlier draws bound.
void GlBackend::BindLightmap(const Program& program, const ViewFrame& view, int index) {
    int lightmapMode = 0;
    if (index >= 0) {
        const LightmapData& slot = view.settings->lightmaps[static_cast<std::size_t>(index)];
        if (slot.lightmapColor) {
            lightmapMode = slot.lightmapDir ? 2 : 1;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, cache_->Texture(slot.lightmapColor));
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, cache_->Texture(slot.lightmapDir));
            // Unit 0 becomes active again so that a later texture bind does not replace a
            // lightmap.
            glActiveTexture(GL_TEXTURE0);
        }
    }
    glUniform1i(program.lightmapMode, lightmapMode);
}

// Draws a range of the view's streamed triangles, the transparent commands that carry no mesh.
// Culling is switched off after BindMaterial, which may have just switched it on.
void GlBackend::DrawDynamic(const ViewFrame& view, const DrawCommand& draw) {
    Program& program = Use(ProgramKind::Dynamic, &view);
    BindMaterial(program, *draw.material);
    SetBlend(*draw.material);
    glDisable(GL_CULL_FACE);
    // Marks lie on the road they were laid on: pull them towards the camera in depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    glBindVertexArray(dynamicVao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   Offset(draw.firstIndex * sizeof(std::uint32_t)));
    glDisable(GL_POLYGON_OFFSET_FILL);
    boundMaterial_ = nullptr;  // the culling and offset changed under it
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(draw.indexCount / 3);
}

// Fills the background with a single triangle. The caller makes sure that `view.skybox` is set.
void GlBackend::DrawSky(const ViewFrame& view) {
    const Material& sky = *view.skybox;
    Program& program = Use(ProgramKind::Sky, nullptr);
    // Undoes projection and view together, which leads from a screen position back to world space.
    const Matrix4 inverse = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(program.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    SetColor3(program.skyTint, sky.GetColor("_SkyTint", Color(0.35f, 0.55f, 0.85f)));
    SetColor3(program.horizon, sky.GetColor("_HorizonColor", Color(0.75f, 0.8f, 0.85f)));
    SetColor3(program.ground, sky.GetColor("_GroundColor", Color(0.35f, 0.33f, 0.3f)));
    glUniform1f(program.exposure, sky.GetFloat("_Exposure", 1.0f));
    glUniform1f(program.sunSize, sky.GetFloat("_SunSize", 3.0f));
    glUniform1f(program.stars, sky.GetFloat("_Stars", 0.0f));
    glUniform1i(program.hasSun, view.hasSun ? 1 : 0);
    glUniform3fv(program.sunDirection, 1, &view.sun.direction[0]);
    glUniform3fv(program.sunColor, 1, &view.sun.color[0]);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Cleared depth is 1.0, and a triangle drawn at exactly that depth would fail GL_LESS.
    // GL_LEQUAL lets it pass where no opaque surface was drawn; the usual test returns right
    // after.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    boundMaterial_ = nullptr;  // blending, culling and depth writes changed under it
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Reads the finished view from `blurSource_` and writes the blurred picture to `destination`, so
// the view must have been drawn or resolved into `blurSource_` before.
void GlBackend::DrawMotionBlur(const ViewFrame& view, GLuint destination) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, view.width, view.height);
    Program& program = Use(ProgramKind::MotionBlur, nullptr);
    const Matrix4 inverse = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(program.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    glUniformMatrix4fv(program.previousViewProjection, 1, GL_FALSE,
                       &view.previousViewProjection[0][0]);
    glUniform1f(program.amount, view.motionBlurAmount);
    glUniform1i(program.samples, view.motionBlurSamples);
    // The depth-buffer value of a point straight ahead at the sharp distance: nearer pixels
    // travel with the camera and stay sharp.
    // (The view looks down whichever z the projection puts in front: w > 0.)
    Vector4 sharp = view.projection * Vector4(0.0f, 0.0f, -view.motionBlurSharpDistance, 1.0f);
    // A perspective projection that looks down -z gives w = 5 for z = -5. One that looks down +z
    // gives w = -5, a point behind the camera, so the sign of z is turned.
    if (sharp.w <= 0.0f)
        sharp = view.projection * Vector4(0.0f, 0.0f, view.motionBlurSharpDistance, 1.0f);
    // Maps depth from -1..1 to the 0..1 of the depth buffer: 0.8 becomes 0.9. Without a sharp
    // distance the limit is 0, and no pixel lies nearer than that.
    glUniform1f(program.sharpDepth,
                view.motionBlurSharpDistance > 0.0f ? sharp.z / sharp.w * 0.5f + 0.5f : 0.0f);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, blurSource_.depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blurSource_.color);
    glDisable(GL_BLEND);
    // Switching the test off also stops depth writes, so the destination's depth stays as it was.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Picks the destination, clears as the camera asks, draws opaque meshes, sky and transparent
// items, then resolves and blurs as needed. With both multisampling and blur, the picture goes
// from `multisample_` to `blurSource_` to the destination.
void GlBackend::DrawView(const ViewFrame& view) {
    ++stats_.views;
    ++viewSerial_;
    usedProgram_ = nullptr;  // the view's values load again into each program it uses
    boundMaterial_ = nullptr;
    GLuint destination = 0;
    if (ViewsIntoKept() && !view.target) {
        // The first screen view of the frame starts the kept picture afresh, as the screen is.
        if (!viewsToShow_) {
            kept_.Ensure(screenWidth_, screenHeight_);
            glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        destination = kept_.framebuffer;
        viewsToShow_ = true;
    }
    if (view.target) {
        const gl::GpuTexture* target = cache_->RenderTarget(view.target);
        // Without a framebuffer for the target, the view is skipped; it still counts in
        // `stats_.views`.
        if (!target)
            return;
        destination = target->framebuffer;
    }
    GLuint drawInto = destination;
    if (view.motionBlur) {
        blurSource_.Ensure(view.width, view.height);
        drawInto = blurSource_.framebuffer;
    }
    // Only screen views are multisampled; a target texture is drawn into directly or through the
    // blur source.
    const bool multisampled = samples_ > 0 && !view.target;
    if (multisampled) {
        multisample_.Ensure(view.width, view.height, samples_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisample_.framebuffer);
        // A first view that clears nothing draws over black, as it would over the screen.
        if (multisampleFresh_) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Cleared once per frame, not per view, so a second camera with DepthOnly draws over
            // the samples of the first.
            multisampleFresh_ = false;
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, drawInto);
    }
    glViewport(0, 0, view.width, view.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // fronts are clockwise on screen (see Mesh)
    const bool drawSky = view.clearFlags == CameraClearFlags::Skybox && view.skybox;
    switch (view.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b,
                         view.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    UploadStreams(view);
    for (const DrawCommand& draw : view.opaque)
        DrawMesh(view, draw);
    // The sky comes after the opaque meshes, so it fills only the pixels they left free, and
    // before the transparent ones: they write no depth, so a later sky would paint over them.
    if (drawSky)
        DrawSky(view);
    for (const DrawCommand& draw : view.transparent) {
        if (draw.mesh)
            DrawMesh(view, draw);
        else
            DrawDynamic(view, draw);
    }
    // Blended draws leave depth writes off, which would make the next depth clear do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (multisampled)
        Resolve(view, drawInto);
    if (view.motionBlur)
        DrawMotionBlur(view, destination);
    glBindVertexArray(0);
}

// Averages the samples of each pixel into `into`. The source and destination rectangles are equal
// because GL does not scale a multisampled blit.
void GlBackend::Resolve(const ViewFrame& view, GLuint into) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // The blur reads depth to find how far each pixel is: it comes along into its source, in a
    // blit of its own (one blit of both leaves the depth behind on Mesa).
    glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (view.motionBlur)
        glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
}

// Finishes the picture beneath the interface, then draws the batches in order, each over the last.
// Run it after the frame's last screen view, as views drawn into `kept_` reach the screen only
// here.
void GlBackend::DrawOverlay(const Batch2D& batch, int width, int height) {
    // The kept picture stands for this frame's views only when they went into it (or it was
    // shown in their place); a frame that drew no screen view leaves nothing to show again.
    if (viewsToShow_)
        CopyKeptToScreen();
    else
        keptValid_ = false;
    if (batch.batches().empty())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program& program = Use(ProgramKind::Overlay, nullptr);
    glUniform2f(program.screenSize, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(overlayVao_);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch2D& draw : batch.batches()) {
        if (draw.indices.empty())
            continue;
        glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
        // Every batch refills the same two buffers. GL keeps earlier draws on the data they were
        // issued with, so a refill does not disturb them.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(draw.vertices.size() * sizeof(Vertex2D)),
                     draw.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(draw.indices.size() * sizeof(std::uint32_t)),
                     draw.indices.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, cache_->Texture(draw.texture));
        // A render target's rows are stored bottom-up.
        glUniform1i(program.flipV, draw.texture && draw.texture->isRenderTarget() ? 1 : 0);
        // A width of 0 tells the shader not to clip. A rectangle 200 wide and 0 high is not
        // enabled, so its width is sent as 0 too.
        glUniform4f(program.clip, draw.clip.x, draw.clip.y,
                    draw.clip.enabled() ? draw.clip.width : 0.0f, draw.clip.height);
        glUniform2f(program.softness, draw.clip.softness.x, draw.clip.softness.y);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(draw.indices.size() / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void GlBackend::EndFrame() {
    cache_->EndFrame();
}

// Reads a render target, or the screen when `target` is null, as RGBA bytes with the top row
// first. It returns false for a target the cache does not find or for an empty size, such as the
// screen before the first BeginFrame.
bool GlBackend::ReadPixels(const Texture* target, std::vector<std::uint8_t>& rgba, int& width,
                           int& height) {
    GLuint framebuffer = 0;
    width = screenWidth_;
    height = screenHeight_;
    if (target) {
        const gl::GpuTexture* gpu = cache_->FindRenderTarget(target);
        if (!gpu)
            return false;
        framebuffer = gpu->framebuffer;
        width = gpu->width;
        height = gpu->height;
    }
    if (width <= 0 || height <= 0)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse: with height 3, row 0 of
    // the result is row 2 of what was read.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace

// Returns a ready backend or null. `error` may be null when the caller does not need the reason.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string* error,
                                               ScreenMultisampling multisampling,
                                               std::string_view device) {
    auto backend = std::make_unique<GlBackend>();
    std::string reason;
    if (!backend->Initialize(reason, multisampling, device)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return backend;
}

}  // namespace engine
