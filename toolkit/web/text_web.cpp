// Colours, fonts and text for the web backend. Text is drawn by the page's
// 2D canvas and reduced to two colours, as the board's text has always been.
#include "backend_web.h"

#include "toolkit/platform.h"

#include <cmath>
#include <unordered_map>

namespace {

// Coverage from which a pixel takes the font's colour.
constexpr int InkThreshold = 112;

// The desktop palette the game was made for: grey button faces, black text.
constexpr TPixel ButtonFace = 0xfff0f0f0u;
constexpr TPixel WindowText = 0xff000000u;

std::string Family(const std::string& name)
{
    // The page carries one Japanese Gothic face, loaded before the game starts.
    const std::string embedded = "\"Rofo PGothic\", sans-serif";
    if (name.empty() || name == "ＭＳ Ｐゴシック" || name == "MS PGothic")
        return embedded;
    return "\"" + name + "\", " + embedded;
}

struct LineMetrics {
    int ascent = 0;
    int height = 0;
};

LineMetrics MetricsOf(const std::string& css)
{
    static std::unordered_map<std::string, LineMetrics> known;
    const auto it = known.find(css);
    if (it != known.end())
        return it->second;
    const dom::FontMetrics m = dom::MeasureFont(css);
    const LineMetrics line{int(std::lround(m.ascent)), int(std::lround(m.ascent) + std::lround(m.descent))};
    known.emplace(css, line);
    return line;
}

} // namespace

std::string CssFont(const TFont& font)
{
    return std::string(font.Bold ? "bold " : "") + std::to_string(font.Height > 0 ? font.Height : 12) + "px "
        + Family(font.Name);
}

std::string CssColor(TColor colour)
{
    const TPixel p = ResolveColor(colour);
    return "rgb(" + std::to_string((p >> 16) & 0xff) + ", " + std::to_string((p >> 8) & 0xff) + ", "
        + std::to_string(p & 0xff) + ")";
}

TPixel ResolveColor(TColor colour)
{
    if (!(colour & 0x80000000u))
        return PixelOf(colour);
    return colour == clWindowText ? WindowText : ButtonFace;
}

TRect RenderTextLine(TPixels& target, int x, int y, const std::string& text, const TFont& font, TColor background)
{
    const std::string css = CssFont(font);
    const LineMetrics line = MetricsOf(css);
    const int width = text.empty() ? 0 : int(std::ceil(dom::MeasureText(css, text)));
    const TRect box{x, y, x + width, y + line.height};
    FillPixels(target, box, ResolveColor(background));
    const TRect inside = Intersect(box, target.Bounds());
    if (inside.IsEmpty())
        return box;

    std::vector<std::uint8_t> coverage(std::size_t(width) * std::size_t(line.height));
    dom::RenderText(css, text, width, line.height, line.ascent, coverage.data());
    const TPixel ink = ResolveColor(font.Color);
    for (int row = inside.Top; row < inside.Bottom; ++row) {
        const std::uint8_t* in = coverage.data() + std::size_t(row - y) * std::size_t(width);
        TPixel* out = target.Row(row);
        for (int col = inside.Left; col < inside.Right; ++col) {
            if (in[col - x] >= InkThreshold)
                out[col] = ink;
        }
    }
    return box;
}

int TextLineHeight(const TFont& font) { return MetricsOf(CssFont(font)).height; }
