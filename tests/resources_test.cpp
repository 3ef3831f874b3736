// The resources inside the executable: what each name finds, and that the
// tiles and pictures are in exactly the formats the game draws from.
#include "toolkit/dib.h"
#include "toolkit/jpeg.h"
#include "toolkit/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <set>
#include <string>
#include <vector>

namespace {

// Holds the ring first, then turns 1 to 4 of each letter. Later tests rebuild names such as
// "BITMAPR" + "3" from these suffixes.
const std::vector<std::string> TileNames = {"BITMAPO", "BITMAPR1", "BITMAPR2", "BITMAPR3", "BITMAPR4",
    "BITMAPF1", "BITMAPF2", "BITMAPF3", "BITMAPF4"};

// The picture test parses the number after the four-letter prefix, so "JPEG10" must yield 10.
std::vector<std::string> PictureNames()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i)
        names.push_back("JPEG" + std::to_string(i));
    return names;
}

TPixels Tile(const std::string& name) { return DecodeDib(FindResourceData(name, BitmapResource), name); }

// One quarter turn clockwise moves (c, r) to (19 - r, c).
TPixels TurnedClockwise(const TPixels& in)
{
    // The output keeps the input's size but only the fixed 20×20 area is written. Example: the
    // top-left pixel (0,0) lands at (19,0), and the top-right (19,0) lands at (19,19).
    TPixels out(in.Width(), in.Height(), 0);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            out.Row(c)[19 - r] = in.At(c, r);
    return out;
}

// Copying into a vector lets EXPECT_EQ compare the span with the file's bytes and print them.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

} // namespace

// A renamed or missing file in the resource description fails here, not for a player.
TEST(Resources, EveryNameTheGameAsksForHoldsTheFileFromRes)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& name : TileNames)
        entries.push_back({name, ".dib"});
    for (const auto& name : PictureNames())
        entries.push_back({name, ".jpg"});
    entries.push_back({"MAINICON", ".ico"});
    for (const auto& [name, extension] : entries) {
        // The extension picks the resource type: ".dib" gives the bitmap type, ".jpg" gives
        // "JPEG", and anything else gives "ICON".
        const std::string type = extension == ".dib" ? BitmapResource : extension == ".jpg" ? "JPEG" : "ICON";
        std::ifstream file(std::string(ROFO_RESOURCE_DIR) + "/" + name + extension, std::ios::binary);
        ASSERT_TRUE(file) << name;
        // istreambuf_iterator reads every byte unchanged, with no whitespace skipping.
        const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(Bytes(FindResourceData(name, type)), onDisk) << name;
    }
}

TEST(Resources, LookUpIgnoresCaseAndMissingNamesRaiseNotFound)
{
    // Equal data pointers show that both spellings reach the same stored resource, not just equal
    // bytes.
    EXPECT_EQ(FindResourceData("BitmapO", BitmapResource).data(), FindResourceData("BITMAPO", BitmapResource).data());
    EXPECT_FALSE(FindResourceData("bitmapf4", "bitmap").empty());
    // FindResourceData reports a missing name with an empty span, while TResourceStream below
    // throws EResNotFound.
    EXPECT_TRUE(FindResourceData("JPEG11", "JPEG").empty());
    EXPECT_TRUE(FindResourceData("JPEG1", BitmapResource).empty()) << "the type is part of the name";
    try {
        TResourceStream stream(HInstance, "JPEG0", "JPEG");
        FAIL() << "opened a resource that does not exist";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "JPEG0 リソースが見つかりません");
    }
}

TEST(Resources, TilesAre344ByteFourBitBitmapsOfTwoColours)
{
    for (const auto& name : TileNames) {
        const auto data = FindResourceData(name, BitmapResource);
        // 344 = a 40-byte header + 16 palette entries of 4 bytes (64) + 20 rows of 20 four-bit
        // pixels. Each row is 10 bytes, padded to 12, giving 240.
        ASSERT_EQ(data.size(), 344u) << name;
        // The header begins with its own size of 40, and the bits-per-pixel field sits at offset
        // 14.
        EXPECT_EQ(data[0], 40) << name;
        EXPECT_EQ(data[14], 4) << name << ": bits per pixel";
        const TPixels tile = Tile(name);
        ASSERT_TRUE(tile.Width() == 20 && tile.Height() == 20) << name;
        std::set<TPixel> colours;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                colours.insert(tile.At(x, y));
        EXPECT_EQ(colours.size(), 2u) << name;
        // The standard palette, entry 4 navy and 13 magenta among them.
        EXPECT_EQ(data[40 + 4 * 4 + 0], 128) << name;
        EXPECT_EQ(data[40 + 13 * 4 + 2], 255) << name;
    }
}

TEST(Resources, RingTileIsTheTabulatedRing)
{
    const TPixels ring = Tile("BITMAPO");
    // Green columns per row of the upper half; the lower half mirrors it.
    const std::vector<std::vector<std::pair<int, int>>> upper = {{}, {}, {{6, 13}}, {{4, 15}},
        {{4, 6}, {13, 15}}, {{3, 4}, {15, 16}}, {{2, 4}, {15, 17}}, {{2, 3}, {16, 17}}, {{2, 3}, {16, 17}},
        {{2, 3}, {16, 17}}};
    for (int row = 0; row < 20; ++row) {
        // Rows 10 to 19 reuse the upper table mirrored. For example, row 12 reads upper[7], which
        // is columns 2–3 and 16–17.
        const auto& spans = upper[row < 10 ? row : 19 - row];
        for (int col = 0; col < 20; ++col) {
            bool green = false;
            // Spans are inclusive: row 2 is green from column 6 through column 13.
            for (auto [from, to] : spans)
                green = green || (col >= from && col <= to);
            EXPECT_EQ(ring.At(col, row), green ? PixelOf(RGB(0, 255, 0)) : PixelOf(RGB(255, 255, 255)))
                << "column " << col << " row " << row;
        }
    }
}

TEST(Resources, TurnedLettersAreExactQuarterTurnsAndAllDiffer)
{
    for (const char* letter : {"BITMAPR", "BITMAPF"}) {
        // Tile t+1 must equal tile 1 turned clockwise t times, since each pass turns the previous
        // expectation once more.
        TPixels expected = Tile(std::string(letter) + "1");
        std::vector<TPixels> seen = {expected};
        for (int t = 1; t <= 3; ++t) {
            expected = TurnedClockwise(expected);
            const TPixels actual = Tile(std::string(letter) + std::to_string(t + 1));
            EXPECT_EQ(actual, expected) << letter << t + 1;
            // Each turn must also differ from every earlier one, which a symmetric letter would
            // fail.
            for (const TPixels& other : seen)
                EXPECT_NE(actual, other) << letter << t + 1 << " looks like another turn";
            seen.push_back(actual);
        }
    }
}

TEST(Resources, UprightLettersKeepTheirMarginsAndColours)
{
    const struct {
        const char* name;
        TPixel ground;
    } letters[] = {{"BITMAPR1", PixelOf(RGB(0, 0, 255))}, {"BITMAPF1", PixelOf(RGB(255, 0, 255))}};
    for (const auto& letter : letters) {
        const TPixels tile = Tile(letter.name);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const TPixel p = tile.At(x, y);
                EXPECT_TRUE(p == letter.ground || p == PixelOf(RGB(255, 255, 255))) << letter.name;
                // The margin is columns 0–2 and 17–19 and rows 0–1 and 18–19, which must hold only
                // the ground colour.
                if (x < 3 || x > 16 || y < 2 || y > 17)
                    EXPECT_EQ(p, letter.ground) << letter.name << " at " << x << "," << y;
            }
        }
    }
}

namespace {

// The markers of a JPEG file in order, with the payload of the ones checked.
struct Marker {
    int code;
    std::vector<std::uint8_t> payload;
};

// Walks the segments after the 2-byte SOI. Each segment is FF, a code, then a big-endian length
// that counts its own two bytes. The payload is therefore length−2 bytes from at+4, and the next
// marker is at at+2+length. The walk stops at SOS, at a byte other than FF, or when fewer than 4
// bytes remain.
std::vector<Marker> Markers(std::span<const std::uint8_t> d)
{
    std::vector<Marker> markers;
    std::size_t at = 2;
    while (at + 4 <= d.size() && d[at] == 0xFF) {
        const int code = d[at + 1];
        const std::size_t length = (d[at + 2] << 8) | d[at + 3];
        // Example: FF E0 00 10 gives length 16, a 14-byte payload, and the next marker at at+18.
        markers.push_back({code, {d.begin() + at + 4, d.begin() + at + 2 + length}});
        if (code == 0xDA)
            break;   // entropy-coded data follows
        at += 2 + length;
    }
    return markers;
}

} // namespace

TEST(Resources, PicturesAreBaselineJfif101Of400By299In420WithOneScan)
{
    for (const auto& name : PictureNames()) {
        const auto data = FindResourceData(name, "JPEG");
        // Requiring over 1000 bytes also guarantees that the end indexes below exist.
        ASSERT_GT(data.size(), 1000u) << name;
        EXPECT_EQ(data[0], 0xFF);
        EXPECT_EQ(data[1], 0xD8) << name << ": starts with SOI";
        EXPECT_EQ(data[data.size() - 2], 0xFF);
        EXPECT_EQ(data[data.size() - 1], 0xD9) << name << ": ends with EOI";
        const auto markers = Markers(data);
        ASSERT_FALSE(markers.empty());
        const Marker& jfif = markers.front();
        ASSERT_EQ(jfif.code, 0xE0) << name;
        // The APP0 payload is "JFIF\0", the major and minor version, the density unit, then two
        // big-endian densities.
        EXPECT_EQ(std::string(jfif.payload.begin(), jfif.payload.begin() + 5), std::string("JFIF\0", 5));
        EXPECT_EQ(jfif.payload[5], 1);
        EXPECT_EQ(jfif.payload[6], 1) << name << ": JFIF 1.01";
        const int number = std::stoi(name.substr(4));
        const int unit = jfif.payload[7];
        const int xDensity = (jfif.payload[8] << 8) | jfif.payload[9];
        const int yDensity = (jfif.payload[10] << 8) | jfif.payload[11];
        // Pictures 1–3 must state 96 dots per inch (unit 1); the rest must state unit 0 with a 1:1
        // aspect.
        if (number <= 3)
            EXPECT_TRUE(unit == 1 && xDensity == 96 && yDensity == 96) << name << ": 96 dpi";
        else
            EXPECT_TRUE(unit == 0 && xDensity == 1 && yDensity == 1) << name << ": aspect 1:1";

        int quantTables = 0, huffmanTables = 0, scans = 0, frames = 0;
        for (const Marker& m : markers) {
            EXPECT_NE(m.code, 0xDD) << name << ": no restart interval";
            EXPECT_NE(m.code, 0xC2) << name << ": not progressive";
            if (m.code == 0xDB)
                quantTables += int(m.payload.size() / 65);
            if (m.code == 0xC4) {
                // Each DHT table is a class/id byte, 16 count bytes, then as many symbols as those
                // counts add up to. Counts summing to 12 move the next table to at+29.
                for (std::size_t at = 0; at + 17 <= m.payload.size(); ++huffmanTables) {
                    int symbols = 0;
                    for (int i = 1; i <= 16; ++i)
                        symbols += m.payload[at + i];
                    at += 17 + symbols;
                }
            }
            if (m.code == 0xDA)
                ++scans;
            if (m.code == 0xC0) {
                ++frames;
                // The SOF0 payload holds precision, height, width and component count, then 3
                // bytes per component: id, sampling, table. f[7] is the first component's
                // sampling; f[10] and f[13] are the other two at 1×1, which is the 4:2:0 layout.
                const auto& f = m.payload;
                EXPECT_EQ(f[0], 8) << name;
                EXPECT_EQ((f[1] << 8) | f[2], 299) << name;
                EXPECT_EQ((f[3] << 8) | f[4], 400) << name;
                ASSERT_EQ(f[5], 3) << name;
                EXPECT_EQ(f[7], 0x22) << name << ": luminance 2 x 2";
                EXPECT_EQ(f[10], 0x11);
                EXPECT_EQ(f[13], 0x11);
            }
        }
        EXPECT_EQ(frames, 1) << name << ": one baseline frame";
        EXPECT_EQ(quantTables, 2) << name;
        EXPECT_EQ(huffmanTables, 4) << name;
        EXPECT_EQ(scans, 1) << name;
        // Decoding with the toolkit checks that the decoder agrees with the header's 400×299.
        TJPEGImage picture;
        picture.LoadFromBytes(data, name);
        EXPECT_EQ(picture.Width(), 400) << name;
        EXPECT_EQ(picture.Height(), 299) << name;
    }
}

TEST(Resources, IconIsFourTilesSpellingRofoWithAnOffsetShadow)
{
    const auto data = FindResourceData("MAINICON", "ICON");
    const TPixels icon = DecodeIcon(data, "MAINICON");
    ASSERT_TRUE(icon.Width() == 32 && icon.Height() == 32);
    // After the 6-byte ICO header, the first directory entry holds the width at offset 6 and the
    // colour count at offset 8.
    EXPECT_EQ(data[6], 32);
    EXPECT_EQ(data[8], 16) << "16 colours";
    const TPixel navy = PixelOf(RGB(0, 0, 128));
    // Each 16×16 quarter is a tile with a shadow along its last column and last row. The first
    // pixel of each shadow line must have a zero top byte, and the 15 pixels after it must be
    // navy.
    for (int qx : {0, 16}) {
        for (int qy : {0, 16}) {
            EXPECT_EQ((icon.At(qx + 15, qy) >> 24), 0) << "first pixel of the right shadow";
            EXPECT_EQ((icon.At(qx, qy + 15) >> 24), 0) << "first pixel of the bottom shadow";
            for (int i = 1; i < 16; ++i) {
                EXPECT_EQ(icon.At(qx + 15, qy + i), navy);
                EXPECT_EQ(icon.At(qx + i, qy + 15), navy);
            }
        }
    }
    // Grounds: R blue upper left, rings white, F magenta lower right.
    EXPECT_EQ(icon.At(0, 0), PixelOf(RGB(0, 0, 255)));
    EXPECT_EQ(icon.At(16, 0), PixelOf(RGB(255, 255, 255)));
    EXPECT_EQ(icon.At(0, 16), PixelOf(RGB(255, 255, 255)));
    EXPECT_EQ(icon.At(16, 16), PixelOf(RGB(255, 0, 255)));
}
