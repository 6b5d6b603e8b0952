#include "engine/physics/detail/triangle_grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"

namespace engine::detail {
namespace {

// Cells per side at most, so a huge mesh of tiny triangles cannot ask for a huge grid.
constexpr int kMaxCellsPerSide = 2048;

struct Span {
    Vector2 lo;
    Vector2 hi;
};

Span SpanOf(const Vector3* corner) {
    Span span{Vector2(corner[0].x, corner[0].z), Vector2(corner[0].x, corner[0].z)};
    for (int i = 1; i < 3; ++i) {
        span.lo = glm::min(span.lo, Vector2(corner[i].x, corner[i].z));
        span.hi = glm::max(span.hi, Vector2(corner[i].x, corner[i].z));
    }
    return span;
}

}  // namespace

TriangleGrid::TriangleGrid(const TriangleMesh& mesh, const Vector3& scale) {
    const std::size_t triangles = mesh.indices.size() / 3;
    corners_.reserve(triangles * 3);
    for (std::size_t i = 0; i < triangles * 3; ++i)
        corners_.push_back(mesh.vertices[mesh.indices[i]] * scale);
    if (triangles == 0) {
        cellStart_.assign(2, 0);
        return;
    }

    // Cells about as wide as a typical triangle, and not many more cells than triangles.
    Span all = SpanOf(&corners_[0]);
    float meanWidth = 0.0f;
    for (std::size_t t = 0; t < triangles; ++t) {
        const Span span = SpanOf(&corners_[t * 3]);
        all.lo = glm::min(all.lo, span.lo);
        all.hi = glm::max(all.hi, span.hi);
        meanWidth += std::max(span.hi.x - span.lo.x, span.hi.y - span.lo.y);
    }
    meanWidth /= static_cast<float>(triangles);
    const Vector2 extent = all.hi - all.lo;
    const float sparse = std::sqrt(extent.x * extent.y / (2.0f * static_cast<float>(triangles)));
    cellSize_ =
        std::max({meanWidth, sparse, 1e-2f, std::max(extent.x, extent.y) / (kMaxCellsPerSide - 1)});
    origin_ = all.lo;
    columns_ = static_cast<int>(std::floor(extent.x / cellSize_)) + 1;
    rows_ = static_cast<int>(std::floor(extent.y / cellSize_)) + 1;

    // Two passes: count each cell's triangles, then file them.
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    const auto visit = [this, triangles](auto&& file) {
        for (std::size_t t = 0; t < triangles; ++t) {
            const Vector3* c = &corners_[t * 3];
            if (const Vector3 n = glm::cross(c[1] - c[0], c[2] - c[0]); glm::dot(n, n) == 0.0f)
                continue;  // no area: no ray can hit it
            const Span span = SpanOf(c);
            for (int row = Row(span.lo.y); row <= Row(span.hi.y); ++row) {
                for (int column = Column(span.lo.x); column <= Column(span.hi.x); ++column)
                    file(static_cast<std::size_t>(row * columns_ + column),
                         static_cast<std::uint32_t>(t));
            }
        }
    };
    visit([this](std::size_t cell, std::uint32_t) { ++cellStart_[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellTriangles_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    visit(
        [this, &filled](std::size_t cell, std::uint32_t t) { cellTriangles_[filled[cell]++] = t; });
}

int TriangleGrid::Column(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cellSize_)), 0, columns_ - 1);
}

int TriangleGrid::Row(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - origin_.y) / cellSize_)), 0, rows_ - 1);
}

bool TriangleGrid::Raycast(const Vector3& from, const Vector3& to, Hit& hit) const {
    const Vector2 lo = glm::min(Vector2(from.x, from.z), Vector2(to.x, to.z));
    const Vector2 hi = glm::max(Vector2(from.x, from.z), Vector2(to.x, to.z));
    const Vector2 end =
        origin_ + Vector2(static_cast<float>(columns_), static_cast<float>(rows_)) * cellSize_;
    if (cellTriangles_.empty() || hi.x < origin_.x || hi.y < origin_.y || lo.x > end.x ||
        lo.y > end.y)
        return false;
    bool found = false;
    for (int row = Row(lo.y); row <= Row(hi.y); ++row) {
        for (int column = Column(lo.x); column <= Column(hi.x); ++column) {
            const auto cell = static_cast<std::size_t>(row * columns_ + column);
            for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const Vector3* c = &corners_[std::size_t{cellTriangles_[i]} * 3];
                const Vector3 normal = glm::cross(c[1] - c[0], c[2] - c[0]);
                // From the front side to the back side, nearer than the best so far.
                const float above = glm::dot(from - c[0], normal);
                const float below = glm::dot(to - c[0], normal);
                if (!(above > 0.0f && below < 0.0f))
                    continue;
                const float fraction = above / (above - below);
                if (fraction >= hit.fraction)
                    continue;
                // Inside all three edges, with a little slack so a ray down a shared edge
                // cannot slip between its two triangles.
                const Vector3 at = from + (to - from) * fraction;
                const float slack = -1e-4f * glm::dot(normal, normal);
                if (glm::dot(glm::cross(c[1] - c[0], at - c[0]), normal) < slack ||
                    glm::dot(glm::cross(c[2] - c[1], at - c[1]), normal) < slack ||
                    glm::dot(glm::cross(c[0] - c[2], at - c[2]), normal) < slack)
                    continue;
                hit.fraction = fraction;
                hit.normal = glm::normalize(normal);
                found = true;
            }
        }
    }
    return found;
}

}  // namespace engine::detail
