// duskhost screenshot, run as a user runs it, on Duskmere.so and on a plug-in without editor.

#include "tools/XvfbProcess.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const std::string kHost = DUSKHOST_PATH;

int runStatus(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tempFolder(const std::string& name)
{
    return ::testing::TempDir() + "screenshot-" + std::to_string(getpid()) + "-" + name;
}

// Pixels that differ between two images of one size within the rows top..bottom.
long differingPixels(cairo_surface_t* a, cairo_surface_t* b, int top, int bottom)
{
    const int width = cairo_image_surface_get_width(a);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                if (pa[y * stride + 4 * x + c] != pb[y * stride + 4 * x + c])
                {
                    ++count;
                    break;
                }
    return count;
}

TEST(Screenshot, DuskmereGivesItsThreeViewsAtTheEditorsSize)
{
    if (!CXvfbProcess::isInstalled())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    const std::string folder = tempFolder("duskmere");
    ASSERT_EQ(runStatus(kHost + " screenshot '" + DUSKMERE_PLUGIN_PATH + "' '" + folder +
                        "' --settle 0.3"),
              0);
    cairo_surface_t* pages[3];
    const char* names[3] = {"credits.png", "main-covered.png", "main-uncovered.png"};
    for (int i = 0; i < 3; ++i)
    {
        const std::string path = folder + "/" + names[i];
        pages[i] = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(pages[i]), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(pages[i]), 985) << path;
        EXPECT_EQ(cairo_image_surface_get_height(pages[i]), 504) << path;
        std::remove(path.c_str());
    }
    rmdir(folder.c_str());
    // The clicks took effect: the main page is not the credits page, and the strip (from row
    // 367 down) shows something else once uncovered.
    constexpr long kPixels = 985L * 504L;
    EXPECT_GT(differingPixels(pages[0], pages[1], 0, 504), kPixels / 2);
    EXPECT_GT(differingPixels(pages[1], pages[2], 367, 504), 985L * 137L / 2);
    for (cairo_surface_t* page : pages)
        cairo_surface_destroy(page);
}

TEST(Screenshot, RefusesAPlugInWithoutEditorAndABadCommandLine)
{
    if (!CXvfbProcess::isInstalled())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    const std::string folder = tempFolder("dummy");
    EXPECT_EQ(runStatus(kHost + " screenshot '" + DUMMY_PLUGIN_PATH + "' '" + folder + "'"), 1);
    rmdir(folder.c_str());
    EXPECT_EQ(runStatus(kHost + " screenshot '" + DUMMY_PLUGIN_PATH + "'"), 2);
    EXPECT_EQ(runStatus(kHost + " screenshot a b --settle soon"), 2);
}
} // namespace
