/*
 * Checks that a mesh's collision shape, once built, is written to a folder and read back
 * unchanged, and that a file which no longer fits is rejected and replaced. BuildMeshShape either
 * reads or builds, and the `read` flag of its result tells which. Shapes are compared by
 * fingerprints, flat lists of numbers taken from box queries and the edge map, so two shapes count
 * as equal when contacts would see the same in both.
 */
#include "engine/physics/detail/mesh_shape_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "engine/physics/detail/bullet_world.hpp"
#include "tests/engine/physics/terrain_mesh.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_directory.hpp"

namespace engine::detail {
namespace {

class Recorder final : public btTriangleCallback {
  public:
    // Keeps the triangle's index and its first corner's height in thousandths, so a right index
    // with wrong vertices shows up too.
    void processTriangle(btVector3* corners, int, int index) override {
        seen.push_back(index);
        seen.push_back(static_cast<int>(corners[0].y() * 1000.0f));
    }
    std::vector<int> seen;
};

// What contacts read of a shape: the triangles near boxes, in order, and each one's edge angles.
std::vector<int> Fingerprint(const MeshShape& shape) {
    // The fixed seed gives every call the same 300 boxes; without it two fingerprints could not be
    // compared.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(-10.0f, 120.0f);
    Recorder recorder;
    for (int i = 0; i < 300; ++i) {
        const btVector3 lo(at(random), -2.0f, at(random) * 0.6f);
        shape.shape->processAllTriangles(&recorder, lo, lo + btVector3(4.0f, 5.0f, 2.0f));
    }
    const btTriangleInfoMap& edges = *shape.shape->getTriangleInfoMap();
    // A triangle without an entry in the map still adds three numbers (-1, 0, 0), so entries stay
    // aligned and a missing one differs from one with zero angles. Angles are compared to a
    // millionth of a radian.
    for (int triangle = 0; triangle < 3201; ++triangle) {
        const btTriangleInfo* info = edges.find(triangle);
        recorder.seen.push_back(info ? info->m_flags : -1);
        recorder.seen.push_back(info ? static_cast<int>(info->m_edgeV0V1Angle * 1e6f) : 0);
        recorder.seen.push_back(info ? static_cast<int>(info->m_edgeV2V0Angle * 1e6f) : 0);
    }
    return recorder.seen;
}

struct Filed {
    // Declared before `files`, which is built from its path, and so also destroyed after it.
    TempDirectory folder;
    MeshShapeFiles files{folder.path()};
    std::shared_ptr<const TriangleMesh> mesh = std::make_shared<TriangleMesh>(Terrain());
    Vector3 scale{1.5f, 1.0f, 0.75f};

    // Takes the first entry of the folder, so it needs exactly one file there: directory order is
    // unspecified.
    [[nodiscard]] std::filesystem::path File() const {
        return std::filesystem::directory_iterator(folder.path())->path();
    }
};

// A stage's second load reads the shape its first one built, and contacts meet the very same
// triangles and edge angles in it.
TEST(MeshShapeFiles, AShapeReadBackIsTheShapeBuilt) {
    Filed filed;
    const std::shared_ptr<MeshShape> built = BuildMeshShape(filed.mesh, filed.scale, filed.files);
    EXPECT_FALSE(built->read);
    ASSERT_TRUE(std::filesystem::exists(filed.File()));
    const std::shared_ptr<MeshShape> read = BuildMeshShape(filed.mesh, filed.scale, filed.files);
    ASSERT_TRUE(read->read);
    EXPECT_EQ(Fingerprint(*read), Fingerprint(*built));

    // Another scale is another shape, with a file of its own.
    EXPECT_FALSE(filed.files.Load(filed.mesh, Vector3(1.0f)));
    MeshShapeFiles none{{}};
    EXPECT_FALSE(none.Load(filed.mesh, filed.scale)) << "no folder keeps nothing";
}

// A file cut short, changed, grown or of other triangles is told once, built again and replaced.
TEST(MeshShapeFiles, ADamagedOrStaleFileIsBuiltAgain) {
    const struct {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"cut short", [](std::vector<char>& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a byte changed in the tree", [](std::vector<char>& bytes) { bytes[200] ^= 0x40; }},
        {"a byte changed in the edges",
         [](std::vector<char>& bytes) { bytes[bytes.size() - 20] ^= 0x01; }},
        {"grown", [](std::vector<char>& bytes) { bytes.push_back(0); }},
        {"empty", [](std::vector<char>& bytes) { bytes.clear(); }},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no case meets a file left by the one before.
        Filed filed;
        const std::vector<int> expected =
            Fingerprint(*BuildMeshShape(filed.mesh, filed.scale, filed.files));
        const std::filesystem::path path = filed.File();
        std::vector<char> bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read again.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Starts after the first build, so the one line expected below can only come from meeting
        // the damaged file.
        LogCapture log;
        const std::shared_ptr<MeshShape> again =
            BuildMeshShape(filed.mesh, filed.scale, filed.files);
        EXPECT_FALSE(again->read) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find("damaged or out of date"), std::string::npos) << c.name;
        EXPECT_EQ(Fingerprint(*again), expected) << c.name;
        EXPECT_TRUE(filed.files.Load(filed.mesh, filed.scale)) << c.name << ": filed again";
    }

    // Another mesh's file under this mesh's name (a stale file) is not taken for it.
    Filed filed;
    auto other = std::make_shared<TriangleMesh>(Terrain());
    // One vertex moved leaves the vertex and index counts as they were; only the contents tell the
    // two meshes apart.
    other->vertices[7].y += 1.0f;
    (void)BuildMeshShape(other, filed.scale, filed.files);
    (void)BuildMeshShape(filed.mesh, filed.scale, filed.files);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(filed.folder.path()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u);
    // Both files now hold the shape of files[0]. Directory order is unspecified, so the test can't
    // know which mesh that is and below asks only that one load succeeds and the other fails with
    // one log line.
    std::filesystem::copy_file(files[0], files[1],
                               std::filesystem::copy_options::overwrite_existing);
    LogCapture log;
    const bool first = static_cast<bool>(filed.files.Load(filed.mesh, filed.scale));
    const bool second = static_cast<bool>(filed.files.Load(other, filed.scale));
    EXPECT_NE(first, second) << "exactly one of the two reads its own file";
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine::detail
