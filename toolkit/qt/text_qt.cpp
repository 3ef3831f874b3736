// Colours, fonts and text for the Qt backend.
#include "backend_qt.h"

#include "toolkit/platform.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

// The proportional Japanese Gothic faces, nearest first.
const QStringList& GothicSubstitutes()
{
    static const QStringList faces = {
        QStringLiteral("IPAPGothic"),
        QStringLiteral("IPA Pゴシック"),
        QStringLiteral("IPAexGothic"),
        QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"),
        QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Source Han Sans JP"),
        QStringLiteral("IPAGothic"),
    };
    return faces;
}

} // namespace

void RegisterFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), GothicSubstitutes());
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), GothicSubstitutes());
}

QFont ToQFont(const TFont& font, FontRendering rendering)
{
    QFont result;
    result.setFamilies({QString::fromStdString(font.Name)});
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    result.setStyleHint(QFont::SansSerif,
        rendering == FontRendering::Crisp ? QFont::NoAntialias : QFont::PreferAntialias);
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
