// UI drawing in screen pixels (y up), blended over the scene with no depth test.
#include "UiDrawer.h"

#include <algorithm>

#include "Shaders.h"
#include "TextureCache.h"
#include "engine/Log.h"

namespace engine::render {
namespace {
// Pixels map to clip space with the origin at the bottom left: on a screen 1280 wide, x = 320
// becomes 0.25 * 2 - 1 = -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The views point into `text`, which must outlive them. Empty lines are kept: "a\n" gives "a" and
// "", and an empty text gives one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the last character so that the end of the text closes the last line as a
    // newline would.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}
}  // namespace

UiDrawer::~UiDrawer() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
}

bool UiDrawer::init(std::string& error) {
    // The shared fragment body samples uTexture only when TEXTURED is defined. The newline ends
    // the directive before the body begins.
    if (!shader_.build(kVertex, shaders::kColorFragment, error, "#define TEXTURED\n")) return false;
    uScreen_ = shader_.uniform("uScreen");
    uTexture_ = shader_.uniform("uTexture");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl::EnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound now along with the layout: position at byte 0,
    // uv at 8, colour at 16. Later frames need only bind the array again.
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 2));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 4));
    gl::BindVertexArray(0);
    return true;
}

void UiDrawer::loadFont(const std::string& path) {
    std::string error;
    // A missing font is logged but does not fail; addText() then skips its work while the font is
    // not ready.
    if (!font_.loadFont(path, error)) Log::error("render: " + error + "; text will not be drawn");
}

void UiDrawer::addQuad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, const Color& c) {
    // A quad joins the latest run of its texture unless something drawn after that run overlaps it:
    // quads apart on screen blend the same in either order, and a HUD's bars, frames and labels
    // alternate textures without overlapping each other.
    const Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    // An index of runs_.size() means no run can take the quad, and a new one is opened below.
    size_t target = runs_.size();
    // Searches from the newest run back. With runs A then B, a quad of A joins the first run if it
    // touches no quad in B; otherwise it starts a third run, so that it still covers B. The
    // texture is tested before the overlap because quads within one run keep their order anyway.
    for (size_t i = runs_.size(); i-- > 0;) {
        if (runs_[i].texture == texture) {
            target = i;
            break;
        }
        const std::vector<Box>& boxes = runs_[i].boxes;
        if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& other) { return overlap(box, other); }))
            break;
    }
    if (target == runs_.size()) runs_.push_back({texture, {}, {}});
    Run& run = runs_[target];
    const UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a};
    const UiVertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    const UiVertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
    const UiVertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    // Two triangles sharing the diagonal a-d; the corners are repeated because flush() draws
    // without an index buffer.
    run.vertices.insert(run.vertices.end(), {a, b, d, a, d, e});
    run.boxes.push_back(box);
}

void UiDrawer::addText(const UiText& text, TextureCache& textures) {
    if (!font_.ready() || text.text.empty() || text.fontSize <= 0.0f) return;
    const std::vector<std::string_view> lines = splitLines(text.text);
    const float lineHeight = font_.lineHeight(text.fontSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const ScreenRect& r = text.rect;
    float top = r.y + r.height;
    // Centres the block in the rectangle: with y = 100, height 60 and a block of 40, top is 150
    // and the text spans 110 to 150.
    if (text.verticalAlign == TextVerticalAlign::Middle) top = r.y + (r.height + blockHeight) * 0.5f;
    if (text.verticalAlign == TextVerticalAlign::Bottom) top = r.y + blockHeight;
    float baseline = top - font_.ascent(text.fontSize);
    for (std::string_view line : lines) {
        float x = r.x;
        if (text.align != TextAlign::Left) {
            const float w = font_.measure(line, text.fontSize);
            // A line wider than the rectangle is not clipped or wrapped: centred text spills out
            // equally on both sides, right-aligned text on the left.
            x = text.align == TextAlign::Center ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        }
        glyphs_.clear();
        const GLuint atlas = font_.layoutLine(line, x, baseline, text.fontSize, textures, glyphs_);
        for (const GlyphQuad& g : glyphs_)
            addQuad(atlas, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, text.color);
        // With y up, the next line lies at a smaller y.
        baseline -= lineHeight;
    }
}

void UiDrawer::flush(FrameStats& stats) {
    if (runs_.empty()) return;
    // One upload for the whole list, then one draw per run.
    vertices_.clear();
    for (const Run& run : runs_) vertices_.insert(vertices_.end(), run.vertices.begin(), run.vertices.end());
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl::ActiveTexture(GL_TEXTURE0);
    // Counts vertices, not bytes: after a run of two quads the next one starts at 12. This holds
    // because the runs were copied in the same order.
    GLint first = 0;
    for (const Run& run : runs_) {
        gl::BindTexture(GL_TEXTURE_2D, run.texture);
        const auto count = static_cast<GLsizei>(run.vertices.size());
        gl::DrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++stats.drawCalls;
    }
    // Runs last for one draw() only; left in place, they would be drawn again next time.
    runs_.clear();
}

void UiDrawer::draw(const UiDrawList& list, int width, int height, TextureCache& textures,
                    FrameStats& stats) {
    if (list.empty()) return;
    // The UI is layered by the order of its items, not by depth, so the depth test must not reject
    // any of it.
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    gl::Uniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    // Texture unit 0, the one flush() activates and binds each run's texture to.
    gl::Uniform1i(uTexture_, 0);
    gl::BindVertexArray(vao_);
    for (const UiDrawList::Item& item : list.items()) {
        if (const auto* q = std::get_if<UiQuad>(&item)) {
            // An invisible quad is dropped before its texture is looked up, so it neither triggers
            // a load nor adds a run.
            if (q->color.a <= 0.0f) continue;
            const ScreenRect& r = q->rect;
            addQuad(textures.get(q->texture), r.x, r.y, r.x + r.width, r.y + r.height, q->uv.x, q->uv.y, q->uv.z,
                    q->uv.w, q->color);
        } else {
            addText(std::get<UiText>(item), textures);
        }
    }
    // The quads above were only gathered; drawing happens here and needs the shader, vertex array
    // and blending set earlier.
    flush(stats);
    gl::BindVertexArray(0);
    // Puts blending and the depth test back to what scene drawing expects, but leaves the blend
    // function as set above.
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace engine::render
