// Unit tests of the Windows tool chain's probe: its statistics, and libjpeg
// (Debian's source, cross-built with SIMD) encoding and decoding in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "interval_stats.h"

namespace {

// The steady run that every case starts from: count intervals, all equal.
std::vector<double> ticks(std::size_t count, double interval) { return std::vector<double>(count, interval); }

// Overwrites count of the intervals at positions 0, 7, 14 and so on, modulo the size, which keeps
// the odd ticks apart; with 100 or 200 entries these positions never repeat. The vector must not
// be empty.
std::vector<double> with(std::vector<double> intervals, std::size_t count, double interval) {
  for (std::size_t i = 0; i < count; ++i) intervals[i * 7 % intervals.size()] = interval;
  return intervals;
}

// The cases use a 50 ms target. With 100 entries the rank is (9900 + 99) / 100 = 99, so two 20 ms
// ticks put a 30 at the 99th sorted deviation, while one leaves a 0 there.
TEST(IntervalStats, MeanAndNearestRankPercentile) {
  struct Case {
    const char* name;
    std::vector<double> intervals;
    double mean, median, p99, max;
  };
  const Case cases[] = {
      {"steady", ticks(200, 50), 50, 50, 0, 0},
      {"alternating", {40, 60, 40, 60}, 50, 50, 10, 10},
      {"odd count, unsorted", {70, 50, 40}, 160.0 / 3, 50, 20, 20},
      // Nearest rank of 200 is the 198th: two late ticks stay above it...
      {"two late of 200", with(ticks(200, 50), 2, 80), 50.3, 50, 0, 30},
      // ...the third reaches it.
      {"three late of 200", with(ticks(200, 50), 3, 80), 50.45, 50, 30, 30},
      // Early ticks deviate as much as late ones.
      {"two early of 100", with(ticks(100, 50), 2, 20), 49.4, 50, 30, 30},
      {"one early of 100", with(ticks(100, 50), 1, 20), 49.7, 50, 0, 30},
      {"one stall", with(ticks(200, 50), 1, 2000), 59.75, 50, 0, 1950},
      {"none", {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IntervalStats stats = interval_stats(c.intervals, 50);
    // Only the mean is summed in floating point, so it gets a tolerance; the other three are input
    // values or halfway between two of them, and are exact here.
    EXPECT_NEAR(stats.mean_ms, c.mean, 1e-9);
    EXPECT_DOUBLE_EQ(stats.median_ms, c.median);
    EXPECT_DOUBLE_EQ(stats.p99_deviation_ms, c.p99);
    EXPECT_DOUBLE_EQ(stats.max_deviation_ms, c.max);
  }
}

// libjpeg's default error handler exits the process: tests jump back instead.
struct ErrorManager {
  // Must stay the first member: jump_on_error casts libjpeg's err pointer back to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int code = 0;
};

// Records the library's message code, then returns to the setjmp in encode or decode, which cleans
// up and reports it.
void jump_on_error(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->code = errors->base.msg_code;
  std::longjmp(errors->jump, 1);
}

constexpr int kWidth = 64, kHeight = 48;

// A smooth image with a different ramp per channel.
std::vector<unsigned char> gradient() {
  // Values stay within 0..255 without wrapping: red reaches 63 × 4 = 252, green reaches 47 × 5 =
  // 235, and blue runs from 81 to 191.
  std::vector<unsigned char> rgb(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      unsigned char* p = &rgb[(y * kWidth + x) * 3];
      p[0] = static_cast<unsigned char>(x * 4);
      p[1] = static_cast<unsigned char>(y * 5);
      p[2] = static_cast<unsigned char>(128 + (x - y));
    }
  return rgb;
}

std::vector<unsigned char> encode(const std::vector<unsigned char>& rgb) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jump_on_error;
  unsigned char* data = nullptr;
  unsigned long size = 0;
  // On a library error, jump_on_error lands here: the compressor and buffer are released, a test
  // failure is recorded and an empty vector is returned.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(data);
    ADD_FAILURE() << "encoding failed with libjpeg error " << errors.code;
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &data, &size);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the input description must be set before it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg wants non-const row pointers but only reads input rows.
    JSAMPROW row = const_cast<unsigned char*>(&rgb[info.next_scanline * kWidth * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer that jpeg_mem_dest filled is copied out, then freed.
  std::vector<unsigned char> jpeg(data, data + size);
  std::free(data);
  return jpeg;
}

struct Decoded {
  int width = 0, height = 0, error = 0;
  std::vector<unsigned char> rgb;
};

Decoded decode(const std::vector<unsigned char>& jpeg, unsigned scale_denom) {
  Decoded out;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jump_on_error;
  // On a library error, error holds the message code; otherwise it stays 0.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    out.error = errors.code;
    return out;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  // Output colour space and scale can only be chosen between reading the header and starting
  // decompression, which computes output_width and output_height.
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = scale_denom;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.rgb[info.output_scanline * out.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

TEST(Libjpeg, RoundTripAtEachScale) {
  const std::vector<unsigned char> original = gradient();
  const std::vector<unsigned char> jpeg = encode(original);
  ASSERT_GT(jpeg.size(), 2u);
  // 0xFF 0xD8 is the JPEG start-of-image marker.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  // Scaled decoding takes other inverse DCTs (the reduced-size ones).
  for (unsigned denom : {1u, 2u, 4u, 8u}) {
    SCOPED_TRACE(denom);
    const Decoded decoded = decode(jpeg, denom);
    ASSERT_EQ(decoded.error, 0);
    // The sizes divide exactly: 64 × 48 becomes 32 × 24, 16 × 12 and 8 × 6.
    ASSERT_EQ(decoded.width, kWidth / static_cast<int>(denom));
    ASSERT_EQ(decoded.height, kHeight / static_cast<int>(denom));
    int worst = 0;
    for (int y = 0; y < decoded.height; ++y)
      for (int x = 0; x < decoded.width; ++x)
        for (int c = 0; c < 3; ++c) {
          // The centre of the block of original pixels this one stands for.
          const int ox = x * static_cast<int>(denom) + static_cast<int>(denom) / 2;
          const int oy = y * static_cast<int>(denom) + static_cast<int>(denom) / 2;
          // For denom 8, output x = 7 is compared with original x = 7 × 8 + 4 = 60, whose red
          // value is 240.
          const int expected = original[(oy * kWidth + ox) * 3 + c];
          worst = std::max(worst, std::abs(decoded.rgb[(y * decoded.width + x) * 3 + c] - expected));
        }
    EXPECT_LE(worst, 8);
  }
}

TEST(Libjpeg, ReportsDataThatIsNoJpeg) {
  const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
  // The data does not start with 0xFF 0xD8, so jpeg_read_header fails through jump_on_error with
  // JERR_NO_SOI.
  EXPECT_EQ(decode(text, 1).error, JERR_NO_SOI);
}

}  // namespace
