/*
 * Takes one small scene to the places where a player would see it: a PNG captured in software and
 * a hidden SDL window. Each test builds the scene, steps it once so that layout has run, then
 * captures or presents it and checks pixels, frame counts or file descriptors. Where a window is
 * used it is opened before the scene is built, because opening it sets the Screen size that the
 * scene is then laid out for.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaces.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Image.h"
#include "support/UiFixture.h"

namespace {
class FrontEnd : public UiTest {
protected:
    // A red square in the middle of a black screen.
    void RedSquare()
    {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().backgroundColor = Color::black;
        Canvas& canvas = MakeCanvas();
        // The canvas is 1080 by 1920 units, so this image covers the middle half of the screen
        // each way. With no sprite set, it draws as a plain rectangle of its colour.
        MakeUI("Square", canvas.gameObject(), {540, 960}).AddComponent<Image>().color = Color::red;
    }
};
} // namespace

TEST_F(FrontEnd, ScreenshotWritesTheSoftwareFrameAsPng)
{
    RedSquare();
    Step();
    const std::string path = FB_BINARY_DIR "/screenshot-test.png";
    // A picture left by an earlier run must go first, or the load below could pass on the old
    // file. Removing a file that is not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot::Capture(*scene, path, 108, 192));
    Bitmap shot;
    ASSERT_TRUE(SdlSurfaces::LoadPng(path, shot));
    ASSERT_EQ(shot.width, 108);
    ASSERT_EQ(shot.height, 192);
    // At 108 by 192 the red covers x 27 to 81 and y 48 to 144, so (54, 96) is well inside it and
    // (2, 2) shows the camera's background. Both points keep clear of blended edges.
    const std::uint8_t* centre = shot.At(54, 96);
    const std::uint8_t* corner = shot.At(2, 2);
    EXPECT_EQ((std::array<int, 4>{centre[0], centre[1], centre[2], centre[3]}), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ((std::array<int, 4>{corner[0], corner[1], corner[2], corner[3]}), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(FrontEnd, WindowLetterboxesTheGameAreaAndSetsTheScreen)
{
    SdlWindow::Options options;
    options.width = 800;
    options.height = 960;
    options.hidden = true;
    options.vsync = false;
    SdlWindow window(options);
    ASSERT_TRUE(window.IsOpen());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    // The game area keeps the 9:16 shape: 960 high gives 960 * 9 / 16 = 540 wide, and the 260
    // pixels left over are split into bars of 130 on each side.
    EXPECT_FLOAT_EQ(window.gameArea().x, 130.0f);
    EXPECT_EQ(Graphics::backend(), window.backend());

    RedSquare();
    Step();
    window.Present(*scene);
    Bitmap frame;
    ASSERT_TRUE(window.backend()->ReadPixels(frame));
    // What is read back is the game area alone, without the bars of the 800 wide window, so (270,
    // 480) below is its centre.
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
    EXPECT_EQ(frame.At(270, 480)[0], 255);
    window.PumpEvents();
}

TEST_F(FrontEnd, EveryFrameDrawnIsShown)
{
    SdlWindow::Options options;
    options.hidden = true;
    options.vsync = false;
    SdlWindow window(options);
    ASSERT_TRUE(window.IsOpen());
    RedSquare();
    Step();

    // The first frame drawn is the first shown: no hidden warm-up frame comes before it.
    EXPECT_EQ(window.presentedFrames(), 0);
    window.Present(*scene);
    EXPECT_EQ(window.presentedFrames(), 1);
    window.Present(*scene);
    EXPECT_EQ(window.presentedFrames(), 2);
}

TEST_F(FrontEnd, TheFirstPresentIsReportedOnceOnThePipeNamedForItAndNothingElseIsWrittenTo)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Some other open file named instead of a pipe (as the save would be): left alone.
    std::FILE* other = std::tmpfile();
    ASSERT_TRUE(other);
    struct Case {
        int fd;
        bool pipe;
    };
    // The pipe's write end passes to the window in the first round, which is why the test itself
    // closes just the read end afterwards.
    for (const Case c : {Case{pipeFds[1], true}, Case{::fileno(other), false}}) {
        SCOPED_TRACE(c.pipe ? "a pipe" : "a file");
        ::setenv("FB_PRESENT_FD", std::to_string(c.fd).c_str(), 1);
        SdlWindow::Options options;
        options.hidden = true;
        options.vsync = false;
        SdlWindow window(options);
        ASSERT_TRUE(window.IsOpen());
        RedSquare();
        Step();
        window.Present(*scene);
        // A second present shows that the report is not repeated: another byte would make the
        // first read below return 2.
        window.Present(*scene);
        ::unsetenv("FB_PRESENT_FD");
        if (c.pipe) {
            // One byte, then the end: the game closed its end after the first present.
            char bytes[4];
            EXPECT_EQ(::read(pipeFds[0], bytes, sizeof bytes), 1);
            // A read returns 0 when no write end is left open. If the window kept its end, this
            // call would block instead of failing.
            EXPECT_EQ(::read(pipeFds[0], bytes, sizeof bytes), 0);
        } else {
            struct stat st {};
            // fstat fails on a closed descriptor, so this one call tells both that the file is
            // still open and how much was written to it.
            ASSERT_EQ(::fstat(::fileno(other), &st), 0) << "the file was closed";
            EXPECT_EQ(st.st_size, 0);
        }
    }
    ::close(pipeFds[0]);
    std::fclose(other);
}
