#include "jpeg.h"

#include "resources.h"

#include <bit>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

constexpr int MaxSide = 8192;   // refuses absurd headers before allocating
static_assert(std::endian::native == std::endian::little, "pixels are decoded as B, G, R, A bytes");

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailDecode(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// libjpeg only warns about a truncated file and pads it with grey; a picture
// in the executable is either whole or broken, so a warning fails it too.
void FailOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        FailDecode(info);
}

struct DecodeJob {
    std::span<const std::uint8_t> data;
    TPixels* image;
    char message[JMSG_LENGTH_MAX];
};

// Runs every libjpeg call inside one setjmp frame. Only plain C objects live
// in this frame: a longjmp out of libjpeg skips no destructor.
bool Decode(DecodeJob& job)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = FailDecode;
    errors.base.emit_message = FailOnWarning;
    errors.message[0] = '\0';
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(job.message, sizeof job.message, "%s", errors.message);
        return false;
    }
    jpeg_mem_src(&info, job.data.data(), static_cast<unsigned long>(job.data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MaxSide || info.image_height > MaxSide) {
        jpeg_destroy_decompress(&info);
        std::snprintf(job.message, sizeof job.message, "picture too large");
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;   // 0xAARRGGBB pixels on a little-endian machine
    jpeg_start_decompress(&info);
    *job.image = TPixels(int(info.output_width), int(info.output_height), OpaqueBlack);
    while (info.output_scanline < info.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(job.image->Row(int(info.output_scanline)));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

void TJPEGImage::LoadFromStream(TResourceStream& stream)
{
    LoadFromBytes(stream.Remaining(), stream.Name());
    stream.Skip(stream.Remaining().size());
}

void TJPEGImage::LoadFromBytes(std::span<const std::uint8_t> data, const std::string& name)
{
    pixels_ = TPixels();
    if (data.empty())
        throw EInvalidGraphic(name + ": JPEG データがありません");
    TPixels decoded;
    DecodeJob job{data, &decoded, {}};
    if (!Decode(job))
        throw EInvalidGraphic(name + ": JPEG データが壊れています (" + job.message + ")");
    pixels_ = std::move(decoded);
}
