/*
 * Draws a picture or a flat colour as one quad or, for a partial radial fill, as a fan around the
 * centre. Populate settles the rectangle first, then cuts it down by the fill amount. Texture
 * coordinates come from the same local points as the corners, so a partial fill crops the picture
 * instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/ui_mesher.h"

namespace velmora::engine {

bool Image::CallMethod(std::string_view method, const MethodArg& arg) {
    if (method == "SetFillAmount") {
        fillAmount = std::clamp(ArgFloat(arg), 0.0f, 1.0f);
        return true;
    }
    if (method == "SetPictureShown") {
        // Switches this component only, so other graphics on the object and its children are still
        // drawn.
        SetEnabled(ArgInt(arg) != 0);
        return true;
    }
    return Graphic::CallMethod(method, arg);
}

void Image::Populate(UiMesher& mesher, const glm::mat4& toCanvas) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = rt->rect();
    // The size checks keep the divisions by height and aspect valid. A 200 x 100 sprite (aspect 2)
    // in a 100 x 100 rectangle is fitted to 100 x 50, centred.
    if (preserveAspect && sprite && sprite->rect.w > 0 && sprite->rect.z > 0) {
        float aspect = sprite->rect.z / sprite->rect.w;
        glm::vec2 s = r.size();
        glm::vec2 fit =
            s.x / s.y > aspect ? glm::vec2(s.y * aspect, s.y) : glm::vec2(s.x, s.x / aspect);
        glm::vec2 c = r.center();
        r = {c - fit * 0.5f, c + fit * 0.5f};
    }
    glm::vec2 uv0 = sprite ? sprite->uvMin() : glm::vec2(0);
    glm::vec2 uv1 = sprite ? sprite->uvMax() : glm::vec2(1);
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    // Without a fill method fillAmount is ignored and the whole rectangle is drawn.
    float amount = std::clamp(fillMethod == FillMethod::None ? 1.0f : fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    auto canvasPoint = [&](glm::vec2 local) {
        return glm::vec2(toCanvas * glm::vec4(local, 0, 1));
    };
    // Texture v grows downwards while the rectangle's y grows upwards.
    auto uvAt = [&](glm::vec2 local) {
        // The lower bound avoids dividing by zero in a rectangle with no width or height.
        glm::vec2 t = (local - r.min) / glm::max(r.size(), glm::vec2(1e-6f));
        return glm::vec2(uv0.x + (uv1.x - uv0.x) * t.x, uv1.y - (uv1.y - uv0.y) * t.y);
    };
    // A full radial fill skips the fan and ends as the plain quad below, uncut.
    if (fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        // A fan from the centre, swept from the top.
        glm::vec2 c = r.center(), half = r.size() * 0.5f;
        constexpr int kMaxSteps = 48;
        // Fewer steps for smaller sweeps: 0.25 gives 12 steps and 13 rim points, 7.5 degrees
        // apart.
        const int steps = std::clamp(int(std::ceil(amount * kMaxSteps)), 2, kMaxSteps);
        // The centre and up to 49 rim points: on the stack, a timer turns every frame.
        std::array<glm::vec2, kMaxSteps + 2> pts, uvs;
        int n = 0;
        pts[0] = canvasPoint(c);
        uvs[0] = uvAt(c);
        ++n;
        for (int i = 0; i <= steps; ++i) {
            float a = amount * 6.2831853f * float(i) / float(steps);
            glm::vec2 dir(std::sin(a) * (fillFromEnd ? -1.0f : 1.0f), std::cos(a));
            // Push the ray to the rectangle's edge so corners fill too.
            float k = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
            // At 45 degrees both parts of dir are 0.707 and k is 1.414, which lands exactly on the
            // corner. The larger part is never near zero, so k stays finite.
            glm::vec2 p = c + dir * k * half;
            pts[size_t(n)] = canvasPoint(p);
            uvs[size_t(n)] = uvAt(p);
            ++n;
        }
        mesher.Polygon(pts.data(), uvs.data(), n, EffectiveColor(), tex);
        return;
    }
    glm::vec2 lo = r.min, hi = r.max;
    if (fillMethod == FillMethod::Horizontal) {
        // A width of 200 at 0.25 keeps 50 units, measured from the left or, with fillFromEnd, from
        // the right.
        float w = r.size().x * amount;
        if (fillFromEnd)
            lo.x = hi.x - w;
        else
            hi.x = lo.x + w;
    } else if (fillMethod == FillMethod::Vertical) {
        float h = r.size().y * amount;
        if (fillFromEnd)
            lo.y = hi.y - h;
        else
            hi.y = lo.y + h;
    }
    glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    glm::vec2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) corners[i] = canvasPoint(local[i]), uvs[i] = uvAt(local[i]);
    mesher.Quad(corners, uvs, EffectiveColor(), tex);
}

}  // namespace velmora::engine
