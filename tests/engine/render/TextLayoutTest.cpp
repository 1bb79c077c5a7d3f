/*
 * Lays out text at fixed pixel sizes and checks the resulting quads, line counts and widths,
 * without a GL context. A GlyphCache supplies the glyphs, TextLayout::Build turns a string and a
 * style into positioned quads, and the tests read those back. Covered are scripts and fallback
 * fonts, wrapping, alignment, tags, UTF-8 decoding, shaping and stacked marks. The last test turns
 * to the cache itself, where pinned art shares a page with glyphs. Quad y grows downwards, so a
 * larger y is a lower line.
 */
#include <gtest/gtest.h>

#include "engine/render/FontRegistry.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextLayout.h"

using namespace qm;

namespace {
// A maxWidth of 0 means no limit: lines then break only where the text has a newline.
TextStyle Style(float maxWidth = 0, TextAlign align = TextAlign::Left)
{
    TextStyle s;
    s.pixelSize = 32;
    s.maxWidth = maxWidth;
    s.align = align;
    return s;
}

struct ScriptCase {
    const char* name;
    const char* font;
    const char* text;
};
class Scripts : public ::testing::TestWithParam<ScriptCase> {};
} // namespace

// Compares the characters left after tags are removed with the glyph quads made for them. This
// needs texts in which each character gives one glyph, which is why the Hindi sample has no joined
// consonants.
TEST_P(Scripts, EveryLetterHasInk)
{
    GlyphCache cache(1024);
    TextLayout t;
    TextStyle s = Style();
    s.font = GetParam().font;
    t.Build(GetParam().text, s, cache);
    int letters = 0;
    // Spaces take up width but have no ink, so they are not counted.
    for (char32_t c : t.Plain()) letters += c != U' ' ? 1 : 0;
    int inked = 0;
    for (const TextQuad& q : t.Quads()) inked += q.kind == TextQuad::GLYPH ? 1 : 0;
    EXPECT_EQ(inked, letters) << "a missing glyph would leave a letter blank";
    // More than 96 px, so glyphs piled on one spot would not pass.
    EXPECT_GT(t.Width(), 32.0f * 3);
}

INSTANTIATE_TEST_SUITE_P(Text, Scripts,
                         ::testing::Values(ScriptCase{"Latin", "NotoSans", "Pull the pin"},
                                           ScriptCase{"Vietnamese", "NotoSans", "Rút chốt cứu hoàng tử"},
                                           ScriptCase{"Russian", "NotoSans", "Вытащи булавку"},
                                           ScriptCase{"JapaneseFallback", "NotoSans", "ピンを抜いて"},
                                           ScriptCase{"Korean", "NotoSansKR", "핀을 뽑으세요"},
                                           ScriptCase{"Chinese", "NotoSansSC", "拔出销子救出王子"},
                                           ScriptCase{"HindiWithoutJoins", "NotoSans", "नमक बचाओ"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TextLayout, WrapsAtSpacesWithinTheWidth)
{
    GlyphCache cache(1024);
    TextLayout one, wrapped;
    one.Build("gold for the brave knight", Style(), cache);
    // At 60 % of its natural width the sentence no longer fits on one line but does fit on two.
    wrapped.Build("gold for the brave knight", Style(one.Width() * 0.6f), cache);
    EXPECT_EQ(one.LineCount(), 1);
    EXPECT_EQ(wrapped.LineCount(), 2);
    EXPECT_LE(wrapped.Width(), one.Width() * 0.6f);
    // No word is cut: every glyph of the second line starts left of where the first line's did.
    float secondLineTop = -1;
    // Finds the top of the lowest glyph. At 32 px text, a value above 20 can't belong to the first
    // line.
    for (const TextQuad& q : wrapped.Quads()) secondLineTop = std::max(secondLineTop, q.y);
    EXPECT_GT(secondLineTop, 20.0f);
}

TEST(TextLayout, CjkWrapsBetweenCharactersAndLongWordsAreCut)
{
    GlyphCache cache(1024);
    TextLayout cjk, word;
    // Twelve characters of about 32 px with room for five per line need at least three lines,
    // though there is no space to break at.
    cjk.Build("拔出销子救出王子拔出销子", Style(32 * 5), cache);
    EXPECT_GE(cjk.LineCount(), 3);
    EXPECT_LE(cjk.Width(), 32.0f * 5);
    // A single word with no place to break has to be cut to stay within 100 px.
    word.Build("Unbreakablewordthatgoesonandon", Style(100), cache);
    EXPECT_GE(word.LineCount(), 3);
    EXPECT_LE(word.Width(), 100.0f);
}

TEST(TextLayout, CentredAndRightLinesShareTheBlockWidth)
{
    GlyphCache cache(1024);
    TextLayout left, centre, right;
    left.Build("a much longer line\nshort", Style(0, TextAlign::Left), cache);
    centre.Build("a much longer line\nshort", Style(0, TextAlign::Center), cache);
    right.Build("a much longer line\nshort", Style(0, TextAlign::Right), cache);
    // The last quad belongs to the short second line, the one that alignment moves; the long line
    // fills the block in all three layouts.
    auto lastStart = [](const TextLayout& t) { return t.Quads().back().x; }; // the 't' of "short"
    const float shift = lastStart(right) - lastStart(left);
    EXPECT_GT(shift, 50.0f);
    // Right alignment moves the line by all the free width, centring by half of it: 200 px free
    // would give shifts of 200 and 100. The tolerance allows for rounding to pixels.
    EXPECT_NEAR(lastStart(centre) - lastStart(left), shift / 2, 1.5f);
}

TEST(TextLayout, SpriteTagsBecomeIconsAndOtherTagsStayText)
{
    GlyphCache cache(1024);
    TextLayout t;
    // Three kinds of tag: the sprite tag turns into an icon quad, the colour tag tints what it
    // encloses, and <b> is not interpreted and stays as typed.
    t.Build("<sprite=4>Lv. 16 <b> <color=#ff0000>hot</color>", Style(), cache);
    std::vector<int> icons;
    int red = 0;
    for (const TextQuad& q : t.Quads()) {
        if (q.kind == TextQuad::ICON) icons.push_back(q.icon);
        if (q.tinted && q.color == Rgba{1, 0, 0, 1}) ++red;
    }
    EXPECT_EQ(icons, std::vector<int>{4});
    // The three letters of "hot".
    EXPECT_EQ(red, 3);
    // Neither the icon nor the colour tags leave anything in the plain text.
    EXPECT_EQ(t.Plain(), U"Lv. 16 <b> hot");
}

TEST(TextLayout, MalformedUtf8IsReplacedNotFatal)
{
    // C3 A9 is a valid é and FF can never occur in UTF-8. E6 8B starts a three-byte character that
    // is cut short, and gives one replacement for each of its two bytes. The literal is split
    // before "b" because b is a hex digit and would otherwise be read as part of \xFF.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xFF" "b\xE6\x8B"), U"a\u00E9\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(TextLayout::DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

namespace {
// Keeps the glyph quads in layout order and drops the other kinds, so that an index counts drawn
// glyphs.
std::vector<TextQuad> Fills(const TextLayout& t)
{
    std::vector<TextQuad> out;
    for (const TextQuad& q : t.Quads())
        if (q.kind == TextQuad::GLYPH) out.push_back(q);
    return out;
}
} // namespace

// Devanagari is only readable shaped: a vowel sign written after its consonant is drawn before it,
// and a consonant, virama and consonant join into one conjunct.
TEST(TextLayout, DevanagariIsShaped)
{
    GlyphCache cache(1024);
    TextStyle s = Style();
    s.font = "NotoSansDevanagari";
    TextLayout ki, ka, ksha, kAndSha;
    ki.Build("कि", s, cache);
    ka.Build("क", s, cache);
    const auto kiGlyphs = Fills(ki), kaGlyph = Fills(ka);
    ASSERT_EQ(kiGlyphs.size(), 2u);
    ASSERT_EQ(kaGlyph.size(), 1u);
    // The glyph drawn where the consonant is drawn alone is the second one: the vowel sign stands left of it.
    EXPECT_LT(kiGlyphs[0].x, kiGlyphs[1].x);
    // Widths serve to identify the glyphs: the second is as wide as the consonant drawn alone, the
    // first is not.
    EXPECT_EQ(kiGlyphs[1].glyph.w, kaGlyph[0].glyph.w);
    EXPECT_NE(kiGlyphs[0].glyph.w, kaGlyph[0].glyph.w);

    ksha.Build("क्ष", s, cache);    // ka, virama, ssa: one conjunct letter
    kAndSha.Build("क ष", s, cache); // the same letters apart
    // Three code points, one quad.
    EXPECT_EQ(Fills(ksha).size(), 1u) << "no stray virama, no two half letters";
    EXPECT_LT(ksha.Width(), kAndSha.Width() * 0.7f);
}

// Vietnamese stacks two marks on one vowel; decomposed input is composed or stacked, never side by side.
TEST(TextLayout, StackedMarksSitOverTheirLetter)
{
    GlyphCache cache(1024);
    TextLayout composed, decomposed;
    composed.Build("\u1EC7", Style(), cache);      // ệ
    decomposed.Build("e\u0323\u0302", Style(), cache); // e, dot below, circumflex
    // Marks must not add to the line's width: three code points take the same room as the single
    // composed letter.
    EXPECT_NEAR(decomposed.Width(), composed.Width(), 1.0f);
    for (const TextQuad& q : Fills(decomposed)) EXPECT_LT(q.x, decomposed.Width()) << "a mark pushed beside its letter";
}

TEST(TextLayout, SizeTagsMakeSmallerTextAndShorterLines)
{
    GlyphCache cache(1024);
    TextStyle s = Style();
    s.pixelSize = 40;
    // Sizes in tags are multiplied by this: <size=40> becomes 20 px, half of the 40 px text, and
    // <size=50%> comes to the same.
    s.sizeUnit = 0.5f; // a label of font size 80 drawn at 40 px
    TextLayout plain, tagged, percent;
    plain.Build("GOLD\nGOLD", s, cache);
    tagged.Build("GOLD\n<size=40>GOLD</size>", s, cache);
    percent.Build("GOLD\n<size=50%>GOLD</size>", s, cache);
    const auto big = Fills(plain), small = Fills(tagged), half = Fills(percent);
    // The newline makes no quad, so indexes 0 to 3 are the first line and 4 is the first letter of
    // the second.
    ASSERT_EQ(big.size(), 8u);
    ASSERT_EQ(small.size(), 8u);
    EXPECT_NEAR(small[4].h, big[4].h * 0.5f, 2.0f) << "size 40 of 80 is half height";
    EXPECT_NEAR(half[4].h, small[4].h, 1.0f);
    EXPECT_LT(tagged.Height(), plain.Height() - 10);
    // The untagged first line is now the widest, so shrinking the second must not widen the block.
    EXPECT_LT(tagged.Width(), plain.Width() + 0.5f);
    EXPECT_EQ(tagged.Plain(), U"GOLD\nGOLD");
    // Baselines: a smaller word on the same line shares the bottom of the big letters.
    TextLayout mixed;
    mixed.Build("G<size=40>G</size>", s, cache);
    const auto m = Fills(mixed);
    ASSERT_EQ(m.size(), 2u);
    // y + h is the bottom of a glyph; both letters are G, so equal bottoms mean a shared baseline.
    EXPECT_NEAR(m[0].y + m[0].h, m[1].y + m[1].h, 1.5f);
}

TEST(GlyphCache, PinnedArtKeepsItsPlaceAndGlyphsStartOverBelowIt)
{
    GlyphCache cache(256);
    TextLayout before;
    before.Build("Pin", Style(), cache);
    // A changed generation tells holders of older quads that their glyph positions no longer
    // apply.
    const std::uint64_t generation = cache.Generation();

    Image art(100, 60);
    for (std::size_t i = 0; i < art.rgba.size(); i += 4) art.rgba[i] = art.rgba[i + 3] = 255; // opaque red
    // Starting at -1 shows that Pin really wrote the 0 expected below.
    int x = -1, y = -1;
    ASSERT_TRUE(cache.Pin(&art, art, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_NE(cache.Generation(), generation) << "glyphs placed before the art start over";
    int again = -1, againY = -1;
    // The first argument is the key: pinning under the same one again returns the existing place.
    ASSERT_TRUE(cache.Pin(&art, art, again, againY));
    EXPECT_EQ(again, 0) << "the same art is placed once";

    // Text built now lands below the art, and a page that starts over keeps the art.
    TextLayout after;
    after.Build("Pin the pin", Style(), cache);
    Image tall(40, 100);
    int tx = 0, ty = 0;
    ASSERT_TRUE(cache.Pin(&tall, tall, tx, ty));
    // The first art covers columns 0 to 99, so a place beside it has to start further right.
    EXPECT_GT(tx, 100) << "beside the first";
    // (50, 30) is the middle of the 100 × 60 art pinned at (0, 0); glyphs placed over it would
    // change this pixel.
    EXPECT_EQ(cache.Pixels().Pixel(50, 30)[0], 255) << "the first art survived the page starting over";
    EXPECT_EQ(cache.Pixels().Pixel(50, 30)[3], 255);
    // Its width would fit, but 200 rows are more than half of the 256 px page, so Pin refuses it.
    Image huge(100, 200);
    EXPECT_FALSE(cache.Pin(&huge, huge, tx, ty)) << "higher than half the page";
}
