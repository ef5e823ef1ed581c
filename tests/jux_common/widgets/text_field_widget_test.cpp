// TextFieldWidget and DropdownFieldWidget: filters, validation after the first change, obscured
// and multi-line fields, the enabled flag, and the outline colour at a pixel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "jux_common/widgets/dropdown_field_widget/dropdown_field_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "render_helpers.h"

namespace {

// Fails only on empty text, with the message the tests compare against.
TextFieldWidget::Validator notEmpty() {
    return [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return QString("Pole wymagane");
        return std::nullopt;
    };
}

// digitsOnly keeps only ASCII 0-9. deny drops every match of its pattern, and allow keeps only the
// matching characters. For example, "Łała!" through [a-zł] loses the capital Ł and the "!", giving
// "ała".
TEST(InputFilterTest, AllowAndDeny) {
    struct Case {
        InputFilter filter;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {InputFilter::digitsOnly(), "0012", "0012"},
        {InputFilter::digitsOnly(), "a1b2-3 ", "123"},
        {InputFilter::digitsOnly(), "١٢", ""},  // Arabic-Indic digits are not 0-9
        {InputFilter::deny(QRegularExpression("\\s")), "a b\tc", "abc"},
        {InputFilter::allow(QRegularExpression("[a-zł]")), "Łała!", "ała"},
    };
    for (const Case& c : cases) {
        // fromUtf8 is needed because several inputs hold non-ASCII characters.
        EXPECT_EQ(c.filter.apply(QString::fromUtf8(c.input)).toStdString(), c.output) << c.input;
    }
}

TEST(TextFieldWidgetTest, TypedAndPastedTextGoesThroughTheFilters) {
    QString changed;
    TextFieldWidget::Options options;
    options.label = "Liczba";
    options.inputFilters = {InputFilter::digitsOnly()};
    options.onChanged = [&changed](const QString& text) { changed = text; };
    TextFieldWidget field(options);
    // Rendering at 300x80 lays the field out before any keys are sent to its editor.
    kit_test::render(&field, QSize(300, 80));
    auto* line = qobject_cast<QLineEdit*>(field.editor());
    ASSERT_NE(line, nullptr);
    // The keys 1, a, 2, b arrive one by one and only the digits stay. onChanged sees the filtered
    // "12", not the raw keys.
    QTest::keyClicks(line, "1a2b");
    EXPECT_EQ(field.text(), "12");
    EXPECT_EQ(changed, "12");
    // insert() is a programmatic edit, so textEdited is emitted by hand. The expected "123" from
    // "12" plus "x3y" shows the filters run on that signal too.
    line->insert("x3y");  // as a paste does
    emit line->textEdited(line->text());
    EXPECT_EQ(field.text(), "123");
}

// Validation waits for the first change. An untouched empty field shows no message and keeps the
// subtitle-coloured border. Typing "a" and deleting it empties the field after a change, so the
// error and the negative border appear. The message line makes the field taller, and fixing the
// text removes both.
TEST(TextFieldWidgetTest, ValidatorRunsOnlyAfterTheFirstChangeAndOnValidate) {
    TextFieldWidget::Options options;
    options.label = "Nazwa";
    options.validator = notEmpty();
    TextFieldWidget field(options);
    kit_test::render(&field, QSize(300, 80));
    EXPECT_TRUE(field.errorText().isEmpty());  // empty but untouched: no message yet
    EXPECT_EQ(field.borderColor(), Constants::darkSubtitleColor);
    auto* line = qobject_cast<QLineEdit*>(field.editor());
    QTest::keyClicks(line, "a");
    EXPECT_TRUE(field.errorText().isEmpty());
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(field.errorText(), "Pole wymagane");
    EXPECT_EQ(field.borderColor(), Constants::darkNegativeColor);
    const int withError = field.height();
    const QImage image = kit_test::render(&field, field.size());
    // The outline's left edge, halfway down the field, is in the error colour.
    const int y = static_cast<int>(field.fieldRect().center().y());
    EXPECT_TRUE(kit_test::near(image.pixelColor(0, y), Constants::darkNegativeColor, 40))
        << kit_test::describe(image.pixelColor(0, y));
    QTest::keyClicks(line, "b");
    EXPECT_TRUE(field.errorText().isEmpty());
    EXPECT_LT(field.height(), withError);

    // A fresh field with the same options has seen no change. validate() still runs the validator,
    // returns false and shows the message.
    TextFieldWidget untouched(options);
    EXPECT_FALSE(untouched.validate());
    EXPECT_EQ(untouched.errorText(), "Pole wymagane");
}

// With no validator, validate() passes even on empty text and no message ever appears.
TEST(TextFieldWidgetTest, WithoutValidatorNeverShowsAnError) {
    TextFieldWidget::Options options;
    TextFieldWidget field(options);
    EXPECT_TRUE(field.validate());
    QTest::keyClicks(field.editor(), "x");
    QTest::keyClick(field.editor(), Qt::Key_Backspace);
    EXPECT_TRUE(field.errorText().isEmpty());
}

TEST(TextFieldWidgetTest, ObscuredHasOneLineAndLineCountOtherwise) {
    struct Case {
        bool obscured;
        std::optional<int> maxLines;
        int lines;
    };
    // An obscured field is single-line even when maxLines is 3. No maxLines means one line. More
    // than one line gives a QPlainTextEdit, which has no echo mode. A password echo appears only
    // when obscured.
    const Case cases[] = {{true, 3, 1}, {false, std::nullopt, 1}, {false, 3, 3}, {false, 1, 1}};
    for (const Case& c : cases) {
        TextFieldWidget::Options options;
        options.obscured = c.obscured;
        options.maxLines = c.maxLines;
        options.initialValue = "tajne";
        TextFieldWidget field(options);
        EXPECT_EQ(field.maxLines(), c.lines);
        if (c.lines == 1) {
            auto* line = qobject_cast<QLineEdit*>(field.editor());
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->echoMode() == QLineEdit::Password, c.obscured);
        } else {
            EXPECT_NE(qobject_cast<QPlainTextEdit*>(field.editor()), nullptr);
        }
        EXPECT_EQ(field.text(), "tajne");
    }
}

// A disabled field disables its editor too, yet save() still hands the current text to onSaved.
// The editor's Active text colour is the dark title colour, at a pixel size of 18.
TEST(TextFieldWidgetTest, EnabledFlagSaveAndColours) {
    QString saved;
    TextFieldWidget::Options options;
    options.initialValue = "x";
    options.enabled = false;
    options.onSaved = [&saved](const QString& text) { saved = text; };
    TextFieldWidget field(options);
    EXPECT_FALSE(field.isEnabled());
    EXPECT_FALSE(field.editor()->isEnabled());
    field.save();
    EXPECT_EQ(saved, "x");
    EXPECT_EQ(field.editor()->palette().color(QPalette::Active, QPalette::Text),
              Constants::darkTitleColor);
    EXPECT_EQ(field.editor()->font().pixelSize(), 18);
}

TEST(DropdownFieldWidgetTest, ChoosingRunsValidatorAndChangeActionAndShowsTheBuiltText) {
    int changedTo = -1;
    DropdownFieldWidget::Options options;
    options.label = "Godzina";
    options.choices = {"6", "7", "8"};
    options.current = 0;
    // shownChoice builds the label from the index: 0 gives "6:00" and 2 gives "8:00".
    options.shownChoice = [](int index) { return QString("%1:00").arg(index + 6); };
    options.validator = [](int index) -> std::optional<QString> {
        if (index == 2) return QString("Za późno");
        return std::nullopt;
    };
    options.onChanged = [&changedTo](int index) { changedTo = index; };
    DropdownFieldWidget field(options);
    kit_test::render(&field, QSize(300, 80));
    EXPECT_EQ(field.shownText(), "6:00");
    EXPECT_TRUE(field.errorText().isEmpty());
    // choose() runs onChanged and the validator together. Index 2 is the one the validator
    // refuses.
    field.choose(2);
    EXPECT_EQ(changedTo, 2);
    EXPECT_EQ(field.shownText(), "8:00");
    EXPECT_EQ(field.errorText(), "Za późno");
    // Up is sent to the field itself and moves from index 2 to 1. The validator runs again and
    // clears the message.
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.current(), 1);
    EXPECT_TRUE(field.errorText().isEmpty());
}

}  // namespace
