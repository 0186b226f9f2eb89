// --content DIR: every file the game reads by content path comes from DIR, and without it the game finds
// its content beside the program, never through a path compiled in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "core/GameApp.h"
#include "platform/AudioClipLoader.h"
#include "platform/ContentPaths.h"
#include "platform/Context.h"
#include "platform/render/Bitmap.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"

namespace fs = std::filesystem;

namespace {
class ContentDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        root = fs::temp_directory_path() / ("fb-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override
    {
        Context::Reset();
        fs::remove_all(root);
    }
    fs::path root;
};

long MagentaPixels(const Bitmap& aFrame)
{
    long n = 0;
    for (int y = 0; y < aFrame.height; ++y)
        for (int x = 0; x < aFrame.width; ++x) {
            const std::uint8_t* p = aFrame.At(x, y);
            if (p[0] > 240 && p[1] < 20 && p[2] > 240) ++n;
        }
    return n;
}
} // namespace

TEST_F(ContentDirectoryTest, AChangedSpriteInTheGivenFolderIsTheOneOnScreen)
{
    const fs::path content = root / "content";
    fs::copy(FB_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // The settings gear in the top bar, always on screen during play, painted solid magenta.
    std::ofstream(content / "sprites" / "ui" / "gear.svg", std::ios::trunc)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256"><rect width="256" height="256" fill="#ff00ff"/></svg>)";

    AppOptions o;
    o.headless = true;
    o.contentDir = content.string();
    o.dataDir = (root / "data").string();
    GameApp app(o);
    ASSERT_TRUE(app.Boot()) << app.error();
    EXPECT_EQ(Sprites::contentRoot(), content.string());
    EXPECT_EQ(AudioClipLoader::ContentRoot(), content.string());
    for (int i = 0; i < 120; ++i) app.Frame(1.0f / 60.0f);

    SdlGraphics::EnsureRasterizers();
    SoftwareRenderBackend backend(270, 480);
    ASSERT_TRUE(backend.ok());
    SceneRenderer renderer(backend);
    renderer.Render(app.scene());
    Bitmap frame;
    ASSERT_TRUE(backend.ReadPixels(frame));
    // The gear is drawn about 40 pixels square at this size.
    EXPECT_GT(MagentaPixels(frame), 400);
}

TEST_F(ContentDirectoryTest, WithoutAFolderGivenTheContentBesideTheProgramIsFound)
{
    // Nothing in the program points into this checkout's content folder.
    std::ifstream program(FB_BINARY_DIR "/forgebound", std::ios::binary);
    ASSERT_TRUE(program);
    const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
    const std::string source = FB_SOURCE_DIR;
    EXPECT_EQ(bytes.find(source + "/content"), std::string::npos);
    EXPECT_EQ(bytes.find(source + std::string(1, '\0')), std::string::npos);  // the bare folder, to build a path from

    auto makeData = [](const fs::path& aContent) { fs::create_directories(aContent / "data"); };
    const fs::path installed = root / "usr";
    makeData(installed / "share" / "forgebound" / "content");
    fs::create_directories(installed / "bin");
    const fs::path build = root / "build";
    makeData(build / "content");
    fs::create_directories(build / "tests");

    EXPECT_EQ(ContentPaths::FindFor((installed / "bin").string()),
              (installed / "share" / "forgebound" / "content").string());
    EXPECT_EQ(ContentPaths::FindFor(build.string()), (build / "content").string());
    EXPECT_EQ(ContentPaths::FindFor((build / "tests").string()), (build / "content").string());
    // Nothing anywhere: the installed place is named, so the error says where content was expected.
    EXPECT_EQ(ContentPaths::FindFor((root / "empty" / "bin").string()),
              (root / "empty" / "share" / "forgebound" / "content").string());
}
