// Colours, fonts and text for the Qt backend.
#include "backend_qt.h"

#include "toolkit/platform.h"

#include "toolkit/resources.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

const QString DesignFace = QStringLiteral("ＭＳ Ｐゴシック");

// The family asked for in place of the design face.
QString& GameFace()
{
    static QString face = DesignFace;
    return face;
}

// The proportional Japanese Gothic faces, nearest first, for a program that
// lost its own face.
const QStringList& GothicSubstitutes()
{
    static const QStringList faces = {
        QStringLiteral("IPAPGothic"),
        QStringLiteral("VL PGothic"),
        QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("IPAGothic"),
    };
    return faces;
}

} // namespace

// The window looks the same on every system: the design face where the
// system really has it, else the face the executable carries (whose metrics
// match it). Characters that face lacks come from the system's faces.
void RegisterFonts()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : {DesignFace, QStringLiteral("MS PGothic")}) {
        if (installed.contains(name)) {
            GameFace() = name;
            return;
        }
    }
    const auto data = FindResourceData("ROFOPGOTHIC", "FONT");
    const int id = data.empty() ? -1
        : QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    const QStringList carried = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (!carried.isEmpty()) {
        GameFace() = carried.first();
        return;
    }
    QFont::insertSubstitutions(DesignFace, GothicSubstitutes());
}

QFont ToQFont(const TFont& font, FontRendering rendering)
{
    QFont result;
    const QString name = QString::fromStdString(font.Name);
    result.setFamilies({name == DesignFace ? GameFace() : name});
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    result.setStyleHint(QFont::SansSerif,
        rendering == FontRendering::Crisp ? QFont::NoAntialias : QFont::PreferAntialias);
    // Hinting is chosen here, not by the system's font configuration, so the
    // same text has the same pixels on every system: crisp text keeps to the
    // face's own hints, smooth text to its outlines and design widths.
    result.setHintingPreference(rendering == FontRendering::Crisp ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    return result;
}

QColor ToQColor(TColor colour)
{
    if (colour & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (colour) {
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clWindowText:
            return palette.color(QPalette::WindowText);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

TPixel ResolveColor(TColor colour)
{
    if (!(colour & 0x80000000u))
        return PixelOf(colour);
    return ToQColor(colour).rgb() | OpaqueBlack;
}

TRect RenderTextLine(TPixels& target, int x, int y, const std::string& text, const TFont& font, TColor background)
{
    const QFont qfont = ToQFont(font, FontRendering::Crisp);
    const QFontMetrics metrics(qfont);
    const QString s = QString::fromStdString(text);
    const TRect box{x, y, x + metrics.horizontalAdvance(s), y + metrics.height()};
    // Qt paints straight into our pixels: the same layout as Format_RGB32.
    QImage image(reinterpret_cast<uchar*>(target.Data()), target.Width(), target.Height(), target.Width() * 4,
        QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(box.Left, box.Top, box.Width(), box.Height()), QColor::fromRgb(ResolveColor(background)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(ResolveColor(font.Color)));
    painter.drawText(x, y + metrics.ascent(), s);
    return box;
}

int TextLineHeight(const TFont& font) { return QFontMetrics(ToQFont(font, FontRendering::Crisp)).height(); }

#include "testing.h"

#include <QFontInfo>

std::string ResolvedFamily(const TFont& font)
{
    return QFontInfo(ToQFont(font, FontRendering::Smooth)).family().toStdString();
}
