#include "shell/ui/fonts.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Every code the windows draw in a symbol font: signs, factors, ring marks and
// digits, aspects, points, markers, freestyle points, lunations, the dial's signs.
std::vector<int> SymbolCodes() {
    std::vector<int> codes = {42, 43, 66, 81, 86, 140, 141, 142, 149, 165, 176, 223, 224, 225};
    auto range = [&](int from, int to) { for (int c = from; c <= to; ++c) codes.push_back(c); };
    range(94, 105);    // the double dial's sign labels
    range(117, 125);   // freestyle points (120 is also the 22.5-degree aspect)
    range(178, 211);   // signs, the 360-degree sign, MC .. PO
    range(213, 221);   // ring marks and raised digits
    range(226, 243);   // aspects, user and special points
    return codes;
}

// Codes that stand for the same symbol and must look the same.
int Canonical(int code) { return code >= 94 && code <= 105 ? code + 84 : code; }

QImage Render(const QString& family, const QString& text) {
    QImage image(96, 96, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QFont font(family);
    font.setPixelSize(64);
    font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph must not come from elsewhere
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 96, 96), Qt::AlignCenter, text);
    return image;
}

int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) ink += row[x] < 128;
    }
    return ink;
}

class GlyphFonts : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { shell::RegisterGlyphFonts(); }
};

TEST(GlyphFontRegistration, BothFamiliesAreAvailable) {
    const QStringList families = shell::RegisterGlyphFonts();
    EXPECT_TRUE(families.contains("VerirOda"));
    EXPECT_TRUE(families.contains("RuvodAzeviro"));
    EXPECT_EQ(shell::RegisterGlyphFonts(), families) << "a second call registers nothing new";
    for (const QString& family : families) EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
}

TEST_P(GlyphFonts, EveryCodeHasItsOwnGlyph) {
    const QString family = GetParam();
    QFont font(family);
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), family);

    std::map<int, QImage> images;
    for (int code : SymbolCodes()) {
        const QChar glyph = platform::GlyphChar(code);
        EXPECT_TRUE(raw.supportsCharacter(glyph)) << "code " << code;
        const QImage image = Render(family, QString(glyph));
        EXPECT_GT(InkPixels(image), 20) << "code " << code << " draws nothing";
        images[code] = image;
    }
    for (auto a = images.begin(); a != images.end(); ++a) {
        for (auto b = std::next(a); b != images.end(); ++b) {
            if (Canonical(a->first) == Canonical(b->first)) {
                EXPECT_EQ(a->second, b->second) << a->first << " and " << b->first << " are one sign";
            } else {
                EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " look the same";
            }
        }
    }
}

TEST_P(GlyphFonts, PlainCharactersShowTheSameSymbols) {
    // Captions may carry a code above 127 as its Thai character of code page 874
    // instead of the private-use one.
    const QString family = GetParam();
    struct Case { int code; QString plain; } cases[] = {
        {198, QString::fromUtf8("ฦ")}, {178, QString::fromUtf8("ฒ")}, {240, QString::fromUtf8("๐")}, {149, QString(QChar(0x2022))},
        {227, QString::fromUtf8("ใ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(family, c.plain), Render(family, QString(platform::GlyphChar(c.code)))) << c.code;
    // Operators and digits between the glyphs of a formula caption are drawn too.
    for (const QString text : {"/", "=", "-", "+", "0", "7", ":"})
        EXPECT_GT(InkPixels(Render(family, text)), 20) << text.toStdString();
}

TEST_P(GlyphFonts, RingLettersStayLetters) {
    // "v", "t", "c" ... follow the factor glyphs in captions as ring letters; only the
    // private-use code draws the freestyle symbol of the same code.
    const QString family = GetParam();
    for (int code : {117, 118, 120, 99, 114, 116}) {
        QFont font(family);
        font.setPixelSize(64);
        QImage plain(96, 96, QImage::Format_Grayscale8);
        plain.fill(Qt::white);
        {
            QPainter painter(&plain);
            painter.setFont(font);  // font merging on: a letter may come from the system
            painter.drawText(QRect(0, 0, 96, 96), Qt::AlignCenter, QString(QChar(code)));
        }
        EXPECT_GT(InkPixels(plain), 20) << code;
        if (code == 117 || code == 118 || code == 120) {
            EXPECT_NE(plain, Render(family, QString(platform::GlyphChar(code)))) << code;
        }
    }
}

// The mean stroke width of a glyph in thousandths of the em: twice its ink over its
// outline length, both counted in pixels of a large rendering.
double StrokeWeight(const QString& family, int code) {
    constexpr int kPixels = 400;
    QImage image(700, 700, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QFont font(family);
    font.setPixelSize(kPixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(100, 500), QString(platform::GlyphChar(code)));
    }
    auto dark = [&](int x, int y) { return image.constScanLine(y)[x] < 128; };
    int ink = 0, edge = 0;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x) {
            if (!dark(x, y)) continue;
            ++ink;
            edge += !dark(x - 1, y) || !dark(x + 1, y) || !dark(x, y - 1) || !dark(x, y + 1);
        }
    return edge ? 2.0 * ink / edge * 1000 / kPixels : 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The copied classical symbols and our own designs (the Sun, the hypothetical
// planets, the aspects, the ring marks) are drawn at one stroke weight; the double
// dial's font is heavier throughout, by its stroke scale.
TEST(GlyphFontDesign, OneStrokeWeightAcrossCopiedAndOwnSymbols) {
    shell::RegisterGlyphFonts();
    std::vector<int> codes;
    for (int c = 178; c <= 189; ++c) codes.push_back(c);   // signs (copied)
    for (int c = 193; c <= 211; ++c)                        // planets and the eight hypothetical ones
        if (c != 194) codes.push_back(c);                   // the crescent Moon thins to points by design
    for (int c : {213, 214, 226, 227, 228, 229, 230, 232, 233, 234}) codes.push_back(c);
    std::map<QString, double> medians;
    for (const QString family : {"VerirOda", "RuvodAzeviro"}) {
        std::vector<double> weights;
        for (int code : codes) weights.push_back(StrokeWeight(family, code));
        const double median = Median(weights);
        medians[family] = median;
        // The copied symbols as a group and our own as a group weigh the same.
        std::vector<double> copied, own;
        for (size_t i = 0; i < codes.size(); ++i) {
            const int c = codes[i];
            const bool isCopied = (c >= 178 && c <= 189) || (c >= 195 && c <= 203) || c == 226 || c == 227;
            (isCopied ? copied : own).push_back(weights[i]);
        }
        const double balance = Median(copied) / Median(own);
        EXPECT_GT(balance, 0.85) << family.toStdString();
        EXPECT_LT(balance, 1.18) << family.toStdString();
        for (size_t i = 0; i < codes.size(); ++i) {
            EXPECT_GT(weights[i], 0.7 * median) << family.toStdString() << " code " << codes[i];
            EXPECT_LT(weights[i], 1.4 * median) << family.toStdString() << " code " << codes[i];
        }
    }
    // A text-like weight: about a twentieth of the em.
    EXPECT_GT(medians["VerirOda"], 35);
    EXPECT_LT(medians["VerirOda"], 65);
    const double heavier = medians["RuvodAzeviro"] / medians["VerirOda"];
    EXPECT_GT(heavier, 1.15);
    EXPECT_LT(heavier, 1.5);
}

// The fonts copy outlines from DejaVu Sans: they carry its copyright notice, and
// their names avoid the reserved words of its licence.
TEST(GlyphFontDesign, CopiedOutlinesCarryTheirNotice) {
    shell::RegisterGlyphFonts();
    for (const QString family : {"VerirOda", "RuvodAzeviro"}) {
        QFont font(family);
        font.setPixelSize(32);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid()) << family.toStdString();
        const QByteArray names = raw.fontTable("name");
        auto utf16be = [](const char* text) {
            QByteArray out;
            for (const char* c = text; *c; ++c) out.append('\0').append(*c);
            return out;
        };
        EXPECT_TRUE(names.contains(utf16be("Bitstream, Inc."))) << family.toStdString();
        EXPECT_TRUE(names.contains(utf16be("Tavmjong Bah"))) << family.toStdString();
        EXPECT_FALSE(raw.familyName().contains(QStringLiteral("Vera"))) << family.toStdString();
        EXPECT_FALSE(raw.familyName().contains(QStringLiteral("Bitstream"))) << family.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, GlyphFonts, ::testing::Values("VerirOda", "RuvodAzeviro"));

}  // namespace
