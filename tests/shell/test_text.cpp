// Bitmap-font text: where each glyph lands by the pen rule, which frame of which sheet it is, what
// unknown characters cost, and how the clipped form stops drawing and caps its width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/globals.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/base.h"
#include "shell/text.h"
#include "support/test_host.h"
#include "shell/shell_test_support.h"

namespace zv {
namespace test_text {

// Records one drawn glyph as its sheet, its frame and the corner it was drawn at, so that a whole
// draw can be compared with a list of expected glyphs.
struct Glyph {
    const c_Image* sheet;
    int frame;
    float x, y;
    // Positions are compared exactly as floats; every expected x and y in these tests is a whole
    // pixel.
    bool operator==(const Glyph& o) const { return sheet == o.sheet && frame == o.frame && x == o.x && y == o.y; }
};

// GoogleTest calls this to print a Glyph when an expectation fails, naming the sheet by which of
// the two font images it is rather than printing a pointer.
void PrintTo(const Glyph& g, std::ostream* os) {
    *os << "{" << (g.sheet == img_symbols.get() ? "symbols" : g.sheet == img_rus_symbols.get() ? "rus" : "?") << " "
        << g.frame << " at " << g.x << "," << g.y << "}";
}

// The two font sheets as 1 x 1 strips with their handles at the corner, so a glyph's recorded
// corner is the point it was drawn at.
class TextTest : public test::RecordedDrawingTest {
protected:
    // Both sheets are rebuilt before each test, so no test sees images left by another.
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        // If the base set-up already failed fatally, no sheets are made and the test body is
        // skipped.
        if (HasFatalFailure()) return;
        // A 96 x 1 surface gives one-pixel frames in a row; frame numbers for printable ASCII are
        // the code minus 32, as the cases below show ('A', code 65, is frame 33, and '~', code
        // 126, is frame 94).
        img_symbols = fw_image_from_surface(96, 0, fw_create_surface(96, 1));
        img_rus_symbols = fw_image_from_surface(72, 0, fw_create_surface(72, 1));
        ASSERT_NE(img_symbols, nullptr);
        ASSERT_NE(img_rus_symbols, nullptr);
    }

    // Keeps only image, frame and position from the draw record, so colour, alpha and matrix play
    // no part in the glyph comparisons.
    static std::vector<Glyph> drawn() {
        std::vector<Glyph> glyphs;
        for (const c_DrawRecord& r : fw_draw_record()) glyphs.push_back({r.image, r.frame, r.x, r.y});
        return glyphs;
    }
    Glyph latin(int frame, float x, float y) const { return {img_symbols.get(), frame, x, y}; }
    Glyph cyrillic(int frame, float x, float y) const { return {img_rus_symbols.get(), frame, x, y}; }

    // The app object handed to the text functions.
    c_base app;
};

TEST_F(TextTest, PlainTextPlacesEachGlyphAfterItsOwnAdvance) {
    struct Case {
        const char* what;
        String text;
        std::vector<Glyph> glyphs;  // at x 100, y 50
    };
    // Traced from pen x 100: 'A' advances 7 before it is drawn, so it lands at 107 and 'B' at 114.
    // '1' advances 4 and space 6, giving 104, 110 and 114. Characters outside the sheet, such as e
    // acute, leave the pen where it was.
    const Case cases[] = {
        {"empty", u"", {}},
        {"A", u"A", {latin(33, 107, 50)}},
        {"AB", u"AB", {latin(33, 107, 50), latin(34, 114, 50)}},
        {"digit one is narrow, space is drawn", u"1 1", {latin(17, 104, 50), latin(0, 110, 50), latin(17, 114, 50)}},
        {"tilde, the last code", u"~", {latin(94, 109, 50)}},
        {"e acute skipped without advance", u"\u00e9A", {latin(33, 107, 50)}},
        {"Cyrillic skipped", u"\u0416A", {latin(33, 107, 50)}},
        {"line feed and code 127 skipped", u"i\nl\u007f", {latin(73, 103, 50), latin(76, 106, 50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw_draw_record_clear();
        // The plain form returns nothing, so only the draw record is checked.
        draw_text(app, 100, 50, c.text);
        EXPECT_EQ(drawn(), c.glyphs);
    }
}

TEST_F(TextTest, ClippedTextKnowsCyrillicAndSignsAndReturnsItsWidth) {
    struct Case {
        const char* what;
        String text;
        std::vector<Glyph> glyphs;  // at x 20, y 9, right far away
        int width;
    };
    const Case cases[] = {
        {"empty", u"", {}, 0},
        {"A", u"A", {latin(33, 27, 9)}, 7},
        {"capital A of Cyrillic", u"\u0410", {cyrillic(0, 27, 9)}, 7},
        {"capital Zhe", u"\u0416", {cyrillic(6, 30, 9)}, 10},
        {"small ya, the last letter", u"\u044f", {cyrillic(63, 27, 9)}, 7},
        {"copyright", u"\u00a9", {cyrillic(65, 29, 9)}, 9},
        {"registered", u"\u00ae", {cyrillic(66, 29, 9)}, 9},
        {"trade mark", u"\u2122", {cyrillic(64, 29, 9)}, 9},
        {"e acute is a 6-pixel gap", u"\u00e9A", {latin(33, 33, 9)}, 13},
        {"Yo is outside the font", u"\u0401A", {latin(33, 33, 9)}, 13},
        {"yo likewise", u"\u0451", {}, 6},
        {"code 127", u"\u007f", {}, 6},
        {"control codes cost nothing", u"\t\nA", {latin(33, 27, 9)}, 7},
        {"mixed", u"M\u0430\u00a9", {latin(45, 29, 9), cyrillic(32, 35, 9), cyrillic(65, 44, 9)}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw_draw_record_clear();
        // A right limit of 10000 lets every glyph in these cases be drawn.
        EXPECT_EQ(draw_text_clipped(app, 20, 9, c.text, 10000), c.width);
        EXPECT_EQ(drawn(), c.glyphs);
    }
}

// 'm' advances 11, so twelve of them put their pens at 11 through 132. A thirteenth glyph with a
// pen of 141 or less is drawn, while one at 142 is not. The returned width counts advances but
// never goes above 140.
TEST_F(TextTest, ClippedTextStopsAtPen142AndCapsItsWidthAt140) {
    struct Case {
        const char* what;
        String text;
        int glyphs_drawn;
        float last_x;  // x of the last glyph drawn, from x 0
        int width;
    };
    const String twelve_m(12, u'm');  // pens 11 .. 132
    const Case cases[] = {
        {"twenty-one m", String(21, u'm'), 12, 132, 140},
        {"pen 141 is still drawn", twelve_m + u"M", 13, 141, 140},
        {"pen 142 is not", twelve_m + u"w", 12, 132, 140},
        {"width 140 exactly", twelve_m + u"*", 13, 140, 140},
        {"just under the cap", twelve_m + u"$", 13, 139, 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw_draw_record_clear();
        EXPECT_EQ(draw_text_clipped(app, 0, 0, c.text, 10000), c.width);
        const std::vector<Glyph> glyphs = drawn();
        // Asserted before back() is taken, so a case that drew no glyphs stops here instead of
        // reading from an empty vector.
        ASSERT_EQ(static_cast<int>(glyphs.size()), c.glyphs_drawn);
        EXPECT_EQ(glyphs.back().x, c.last_x);
    }
}

// AAA from x 40 puts pens at 47, 54 and 61; a glyph is drawn only when its pen is below the right
// limit.
TEST_F(TextTest, ClippedTextTestsOnlyTheGlyphsLeftEdgeAgainstTheRightLimit) {
    struct Case {
        int right;
        std::vector<Glyph> glyphs;  // AAA at x 40
    };
    const Case cases[] = {
        {60, {latin(33, 47, 0), latin(33, 54, 0)}},  // the second reaches past 60 and is drawn whole
        {54, {latin(33, 47, 0)}},                    // a left edge on the limit is not below it
        {47, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        fw_draw_record_clear();
        // The width counts all three advances of 7 whether or not the glyphs were drawn.
        EXPECT_EQ(draw_text_clipped(app, 40, 0, u"AAA", c.right), 21) << "the width counts every glyph";
        EXPECT_EQ(drawn(), c.glyphs);
    }
}

// Both forms draw with whatever colour, alpha and matrix are current when they are called.
TEST_F(TextTest, TextLeavesColourAlphaAndMatrixAsTheCallerSetThem) {
    fw_set_color(10, 20, 30);
    fw_set_alpha(0.5f);
    fw_set_matrix(2, 0, 0, 2, 5, 6);
    draw_text(app, 0, 0, u"Hi");
    draw_text_clipped(app, 0, 0, u"\u0416i", 320);
    // Two glyphs come from "Hi" and two from Zhe plus 'i'.
    ASSERT_EQ(fw_draw_record().size(), 4u);
    for (const c_DrawRecord& r : fw_draw_record()) {
        EXPECT_EQ(r.color_r, 10);
        EXPECT_FLOAT_EQ(r.alpha, 0.5f);
        EXPECT_EQ(r.ix, 2);
        EXPECT_EQ(r.tx, 5);
    }
}

}  // namespace test_text
}  // namespace zv
