/*
 * Keeps finished mesh shapes on disk, so a later run can read the collision tree and edge angles
 * instead of working them out again. A hash of the mesh, scale and Bullet layout names the file
 * and is repeated in its header. Store writes header, tree bytes, edge entries and checksum in
 * that order; Load reads them back in the same order and gives up with null on any mismatch.
 * BuildMeshShape calls Load first, and builds and stores on null. Both may run on several threads
 * at once, for different keys, and touch no shared mutable state here.
 */
#include "engine/physics/detail/mesh_shape_files.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/hash_bytes.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/detail/bullet_world.hpp"

namespace engine::detail {
namespace {

constexpr char kMagic[4] = {'A', 'P', 'X', 'C'};
// Part of the key as well as the header, so raising it changes every file name and older files are
// simply not found. Raise it whenever the layout of Header or EdgeEntry, or the order of the
// parts, changes.
constexpr std::uint32_t kFormat = 1;
// A quantised tree takes two 16-byte nodes a triangle and some headers: more than this is no
// tree of this mesh.
constexpr std::uint64_t kMaxTreeBytesPerTriangle = 64;

/// The file's fixed header, before the tree's bytes, the edge entries and their checksum.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint32_t triangles;
    std::uint32_t treeBytes;
    std::uint32_t edges;
    std::uint32_t reserved;
};

/// One triangle's edge angles, as the edge data keeps them.
struct EdgeEntry {
    // The key of the entry in Bullet's triangle info map. Entries hold 20 bytes with no padding,
    // so they can be written and hashed as raw memory.
    std::int32_t triangle;
    std::int32_t flags;
    float angles[3];
};

// Chains one hash through layout, vertices, indices and scale, each call seeded with the last
// result. The raw bytes count, so the smallest change to a vertex or to the scale leads to another
// file.
std::uint64_t KeyOf(const TriangleMesh& mesh, const Vector3& scale) {
    // Bullet's version and node layout are in the key: a file from another build is never read.
    const std::uint64_t layout[] = {kFormat, static_cast<std::uint64_t>(btGetVersion()),
                                    sizeof(btQuantizedBvhNode), sizeof(btScalar)};
    std::uint64_t key = HashBytes(layout, sizeof layout);
    key = HashBytes(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3), key);
    key = HashBytes(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t), key);
    return HashBytes(&scale, sizeof scale, key);
}

std::uint64_t Checksum(const Header& header, const std::vector<char>& tree,
                       const std::vector<EdgeEntry>& edges) {
    // The header is hashed with its final counts, so each field must be filled in before this is
    // called. Its 32 bytes have no padding that could differ between writing and reading.
    std::uint64_t sum = HashBytes(&header, sizeof header);
    sum = HashBytes(tree.data(), tree.size(), sum);
    return HashBytes(edges.data(), edges.size() * sizeof(EdgeEntry), sum);
}

}  // namespace

std::filesystem::path MeshShapeFiles::PathOf(std::uint64_t key) const {
    // Sixteen hex digits and the terminating zero. A key of 0x2a gives
    // mesh-000000000000002a.shape.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (std::string("mesh-") + hex + ".shape");
}

// Null means "build it yourself": there is no cache folder, no file, or a file that fails a check.
// The shape's arrays point into the mesh's own vectors, so the mesh must outlive the result.
std::shared_ptr<MeshShape> MeshShapeFiles::Load(const std::shared_ptr<const TriangleMesh>& mesh,
                                                const Vector3& scale) const {
    if (folder_.empty())
        return nullptr;
    const std::uint64_t key = KeyOf(*mesh, scale);
    const std::filesystem::path path = PathOf(key);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;  // not built yet
    const auto triangles = static_cast<std::uint32_t>(mesh->indices.size() / 3);
    Header header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // Checked before any buffer is sized from the header, so damaged counts cannot ask for huge
    // allocations. For 100 triangles the tree may take at most 64 * 101 = 6464 bytes, and there is
    // at most one edge entry a triangle.
    const bool fits = in && std::memcmp(header.magic, kMagic, 4) == 0 && header.format == kFormat &&
                      header.key == key && header.triangles == triangles &&
                      header.edges <= triangles &&
                      header.treeBytes <= kMaxTreeBytesPerTriangle * (triangles + 1ull);
    auto tree = std::make_unique<CollisionTree>();
    std::vector<EdgeEntry> edges;
    bool sound = false;
    if (fits) {
        std::vector<char> treeBytes(header.treeBytes);
        in.read(treeBytes.data(), static_cast<std::streamsize>(treeBytes.size()));
        edges.resize(header.edges);
        in.read(reinterpret_cast<char*>(edges.data()),
                static_cast<std::streamsize>(edges.size() * sizeof(EdgeEntry)));
        std::uint64_t checksum = 0;
        in.read(reinterpret_cast<char*>(&checksum), sizeof checksum);
        // The file must end right after the checksum. The tests run left to right, so the tree
        // parses its bytes only once the checksum has matched.
        sound = in && in.peek() == std::char_traits<char>::eof() &&
                checksum == Checksum(header, treeBytes, edges) &&
                tree->Read(treeBytes.data(), treeBytes.size(), triangles);
    }
    if (!sound) {
        Log::Warning("collision cache: " + path.string() +
                     " is damaged or out of date; building it again");
        return nullptr;
    }
    auto shape = std::make_shared<MeshShape>();
    // Arrays and tree must be in place before the shape is constructed, since it is given
    // references to both.
    shape->arrays = MeshArrays(*mesh);
    shape->tree = std::move(tree);
    shape->read = true;
    shape->shape =
        std::make_unique<GriddedMeshShape>(*mesh, *shape->arrays, ToBt(scale), *shape->tree);
    shape->edgeInfo = std::make_unique<btTriangleInfoMap>();
    // Refills the map that btGenerateInternalEdgeInfo computes for a newly built shape; that pass
    // is what the stored angles save.
    for (const EdgeEntry& edge : edges) {
        btTriangleInfo info;
        info.m_flags = edge.flags;
        info.m_edgeV0V1Angle = edge.angles[0];
        info.m_edgeV1V2Angle = edge.angles[1];
        info.m_edgeV2V0Angle = edge.angles[2];
        shape->edgeInfo->insert(edge.triangle, info);
    }
    // Bullet keeps a bare pointer to the map, so the MeshShape owns the map beside the shape.
    shape->shape->setTriangleInfoMap(shape->edgeInfo.get());
    return shape;
}

// Failures are silent: without a file the next Load returns null and the shape is built again.
void MeshShapeFiles::Store(const TriangleMesh& mesh, const Vector3& scale,
                           const MeshShape& shape) const {
    if (folder_.empty())
        return;
    std::vector<char> treeBytes;
    shape.tree->Write(treeBytes);
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.format = kFormat;
    header.key = KeyOf(mesh, scale);
    header.triangles = static_cast<std::uint32_t>(mesh.indices.size() / 3);
    header.treeBytes = static_cast<std::uint32_t>(treeBytes.size());
    std::vector<EdgeEntry> edges;
    const btTriangleInfoMap& map = *shape.edgeInfo;
    for (int i = 0; i < map.size(); ++i) {
        const btTriangleInfo& info = *map.getAtIndex(i);
        // The key is kept with the values because the map's own order is not the triangle order.
        edges.push_back({map.getKeyAtIndex(i).getUid1(),
                         info.m_flags,
                         {info.m_edgeV0V1Angle, info.m_edgeV1V2Angle, info.m_edgeV2V0Angle}});
    }
    header.edges = static_cast<std::uint32_t>(edges.size());
    const std::uint64_t checksum = Checksum(header, treeBytes, edges);

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path path = PathOf(header.key);
    // Written under another name and renamed when complete, so Load does not open a half-written
    // file under the real name. The inner block closes the stream before the rename.
    const std::filesystem::path draft = path.string() + ".part";
    {
        std::ofstream out(draft, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(treeBytes.data(), static_cast<std::streamsize>(treeBytes.size()));
        out.write(reinterpret_cast<const char*>(edges.data()),
                  static_cast<std::streamsize>(edges.size() * sizeof(EdgeEntry)));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        if (!out) {
            std::filesystem::remove(draft, error);
            return;
        }
    }
    std::filesystem::rename(draft, path, error);
    if (error)
        std::filesystem::remove(draft, error);
}

}  // namespace engine::detail
