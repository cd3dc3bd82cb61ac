// duskmere_artgen: draws the editor's eleven bitmaps, writes them as PNG files into the output
// folder, and writes EmbeddedPngs.cpp, which carries the same bytes into the library.
//
// usage: duskmere_artgen <output folder>

#include "BuildInfo.h"
#include "resources/WindowLayout.h"
#include "resources/artgen/Art.h"
#include "resources/artgen/EmbedWriter.h"
#include "resources/artgen/Preview.h"

#include <cairo.h>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct CBitmapFormat
{
    const char* name;
    int width;
    int height;
    cairo_format_t format; // RGB24 for opaque pages, ARGB32 where the alpha channel matters
};

// The format each bitmap of the layout is drawn in, in its order.
constexpr cairo_format_t kFormats[layout::kNumBitmaps] = {
    CAIRO_FORMAT_RGB24,  CAIRO_FORMAT_RGB24,  CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32,
    CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32,
    CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32};

// Sizes and formats the editor's rectangles are built on.
constexpr CBitmapFormat bitmapFormat(int i)
{
    return {layout::kBitmaps[i].name, layout::kBitmaps[i].width, layout::kBitmaps[i].height,
            kFormats[i]};
}
constexpr int kBitmapCount = layout::kNumBitmaps;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool encodePng(cairo_surface_t* surface, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    return cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
}

// cairo writes an ARGB32 surface without any translucent pixel as an RGB PNG; the editor
// expects the layouts as they are listed, so check the colour type in the IHDR chunk.
bool hasListedColourType(const std::vector<unsigned char>& png, const CBitmapFormat& expected)
{
    constexpr std::size_t kColourTypeOffset = 25; // signature 8, chunk length 4, type 4, IHDR 9
    constexpr unsigned char kRgb = 2;
    constexpr unsigned char kRgba = 6;
    return png.size() > kColourTypeOffset &&
           png[kColourTypeOffset] == (expected.format == CAIRO_FORMAT_RGB24 ? kRgb : kRgba);
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

bool matchesFormat(cairo_surface_t* surface, const CBitmapFormat& expected)
{
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_image_surface_get_width(surface) == expected.width &&
           cairo_image_surface_get_height(surface) == expected.height &&
           cairo_image_surface_get_format(surface) == expected.format;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    cairo_surface_t* surfaces[kBitmapCount] = {
        drawReverbBackground(),
        drawCreditsPage(kProductVersion),
        drawWorkshopCover(),
        drawMeterBar(),
        drawKnobGradStrip(false),
        drawKnobGradStrip(true),
        drawKnobNoGradStrip(false),
        drawKnobNoGradStrip(true),
        drawKnobTinyStrip(),
        drawRoundSwitch(),
        drawRoomCube(),
    };

    int status = 0;
    std::vector<CEncodedPng> pngs;
    for (int i = 0; i < kBitmapCount && status == 0; ++i)
    {
        const CBitmapFormat expected = bitmapFormat(i);
        if (!matchesFormat(surfaces[i], expected))
        {
            std::fprintf(stderr, "%s: drawn at the wrong size or format\n", expected.name);
            status = 1;
            break;
        }
        CEncodedPng png{expected.name, {}};
        if (encodePng(surfaces[i], png.bytes) && !hasListedColourType(png.bytes, expected))
        {
            std::fprintf(stderr, "%s: encoded with the wrong colour type\n", expected.name);
            status = 1;
            break;
        }
        if (png.bytes.empty() || !writeFile(folder + "/" + png.name, png.bytes))
        {
            std::fprintf(stderr, "%s: cannot be written to %s\n", expected.name, folder.c_str());
            status = 1;
            break;
        }
        pngs.push_back(std::move(png));
    }
    if (status == 0 && !writeEmbeddedSource(folder + "/EmbeddedPngs.cpp", pngs))
    {
        std::fprintf(stderr, "EmbeddedPngs.cpp cannot be written to %s\n", folder.c_str());
        status = 1;
    }

    if (status == 0)
    {
        const CArtSurfaces art{surfaces[0], surfaces[2], surfaces[3], surfaces[4], surfaces[5],
                               surfaces[6], surfaces[7], surfaces[8], surfaces[9], surfaces[10]};
        const char* previewNames[2] = {"preview-main.png", "preview-covered.png"};
        for (int covered = 0; covered < 2 && status == 0; ++covered)
        {
            cairo_surface_t* preview = composePreview(art, covered == 1, kVersionText);
            std::vector<unsigned char> bytes;
            if (!encodePng(preview, bytes) ||
                !writeFile(folder + "/" + previewNames[covered], bytes))
                status = 1;
            cairo_surface_destroy(preview);
        }
    }

    for (cairo_surface_t* surface : surfaces)
        cairo_surface_destroy(surface);
    cairo_debug_reset_static_data();
    return status;
}
