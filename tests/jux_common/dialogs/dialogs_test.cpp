// The common dialogs: words from LibLocalizations in capitals, results of each button, Escape,
// and the number kept by IntInputDialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "jux_common/dialogs/confirmation_dialog.h"
#include "jux_common/dialogs/hint_icon_dialog.h"
#include "jux_common/dialogs/int_input_dialog.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

// One locale with the four button words expected in it.
struct LanguageCase {
    QLocale locale;
    const char* yes;
    const char* no;
    const char* ok;
    const char* cancel;
};

TEST(DialogWordsTest, ButtonsInCapitalsInTheDialogsLanguage) {
    // The German case expects the English words, so it checks what a locale other than Polish or
    // English falls back to.
    const LanguageCase cases[] = {
        {QLocale(QLocale::Polish, QLocale::Poland), "TAK", "NIE", "OK", "ANULUJ"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "YES", "NO", "OK", "CANCEL"},
        {QLocale(QLocale::German, QLocale::Germany), "YES", "NO", "OK", "CANCEL"},
    };
    for (const LanguageCase& c : cases) {
        // The question text stays the same; only the button words should follow c.locale, which is
        // passed as the third argument.
        ConfirmationDialog confirmation("Czy na pewno?", nullptr, c.locale);
        EXPECT_EQ(confirmation.yesButton()->label()->text().toStdString(), c.yes);
        EXPECT_EQ(confirmation.noButton()->label()->text().toStdString(), c.no);
        EXPECT_EQ(confirmation.yesButton()->type(), ButtonType::positive);
        EXPECT_EQ(confirmation.noButton()->type(), ButtonType::negative);
        // The yes button is also checked for its outlined label: width 2 in the dark positive
        // colour.
        EXPECT_EQ(confirmation.yesButton()->label()->outlineWidth(), 2);
        EXPECT_EQ(confirmation.yesButton()->label()->style().color, Constants::darkPositiveColor);
        IntInputDialog input("Liczba", "Ile?", nullptr, c.locale);
        EXPECT_EQ(input.okButton()->label()->text().toStdString(), c.ok);
        EXPECT_EQ(input.cancelButton()->label()->text().toStdString(), c.cancel);
        HintDialog hint("Podpowiedź", nullptr, c.locale);
        EXPECT_EQ(hint.okButton()->label()->text().toStdString(), c.ok);
        // The hint's single button has the info type rather than positive.
        EXPECT_EQ(hint.okButton()->type(), ButtonType::info);
    }
}

TEST(ConfirmationDialogTest, YesGivesTrueNoGivesFalseEscapeGivesNothing) {
    {
        ConfirmationDialog dialog("Usunąć?");
        dialog.open();
        dialog.yesButton()->click();
        EXPECT_EQ(dialog.answer(), std::optional<bool>(true));
        // Yes both sets answer() and accepts the dialog in QDialog terms.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        ConfirmationDialog dialog("Usunąć?");
        dialog.open();
        dialog.noButton()->click();
        EXPECT_EQ(dialog.answer(), std::optional<bool>(false));
    }
    {
        ConfirmationDialog dialog("Usunąć?");
        dialog.open();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Escape closes the dialog without choosing a button and leaves answer() empty. The empty
        // optional is what tells dismissal apart from No.
        EXPECT_FALSE(dialog.answer().has_value());
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(ConfirmationDialogTest, FocusStartsOnNoAndEnterPressesTheFocusedButton) {
    ConfirmationDialog dialog("Usunąć?");
    dialog.show();
    // Focus settles only once the window is active, so the test waits for that before checking
    // hasFocus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.noButton()->hasFocus());
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::keyClick(dialog.noButton(), Qt::Key_Return);
    // The spy waits up to a second for finished, in case the dialog closes from a later event
    // rather than inside keyClick.
    ASSERT_TRUE(finished.wait(1000));
    EXPECT_EQ(dialog.answer(), std::optional<bool>(false));
}

TEST(ConfirmationDialogTest, AskCompletesWithTheAnswer) {
    QWidget parent;
    // The outer optional records whether the coroutine got past co_await at all; the inner one is
    // the answer it received.
    std::optional<std::optional<bool>> got;
    // The coroutine's closure must outlive it, so it is a named object.
    auto await = [&]() -> QCoro::Task<> { got = co_await ConfirmationDialog::ask(&parent, "?"); };
    auto task = await();
    // ask() is expected to create its dialog as a child of parent, which is how the test finds it
    // to click.
    auto* dialog = parent.findChild<ConfirmationDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->yesButton()->click();
    QApplication::processEvents();  // the awaiting coroutine resumes from the event loop
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, std::optional<bool>(true));
}

TEST(IntInputDialogTest, ConfirmedAtOnceGivesZero) {
    IntInputDialog dialog("Liczba worków", "Ile worków?");
    dialog.open();
    dialog.okButton()->click();
    // Here result() gives an optional<int> instead of QDialog's code. OK on an untouched field
    // gives 0.
    EXPECT_EQ(dialog.result(), std::optional<int>(0));
}

TEST(IntInputDialogTest, TypedDigitsAreKeptAndOtherCharactersDropped) {
    struct Case {
        const char* typed;
        const char* shown;
        int number;
    };
    // Leading zeros stay in the text but not in the number, and letters and the minus sign never
    // get in. Eleven nines overflow int: the text keeps every digit while the value clamps to the
    // maximum.
    const Case cases[] = {{"0012", "0012", 12},
                          {"1a2", "12", 12},
                          {"-5", "5", 5},
                          {"99999999999", "99999999999", std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        IntInputDialog dialog("Liczba worków", "Ile worków?");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* line = qobject_cast<QLineEdit*>(dialog.field()->editor());
        ASSERT_NE(line, nullptr);
        // The number field has focus as soon as the dialog is shown, so typing needs no click
        // first.
        EXPECT_TRUE(line->hasFocus());
        QTest::keyClicks(line, c.typed);
        EXPECT_EQ(line->text().toStdString(), c.shown);
        EXPECT_EQ(dialog.value(), c.number);
        QTest::keyClick(line, Qt::Key_Return);  // Enter in the field is OK
        EXPECT_EQ(dialog.result(), std::optional<int>(c.number)) << c.typed;
    }
}

TEST(IntInputDialogTest, EmptiedFieldGivesZeroAndCancelGivesNothing) {
    IntInputDialog dialog("Liczba", "Ile?");
    dialog.open();
    auto* line = qobject_cast<QLineEdit*>(dialog.field()->editor());
    QTest::keyClicks(line, "7");
    EXPECT_EQ(dialog.value(), 7);
    QTest::keyClick(line, Qt::Key_Backspace);
    // Backspace empties the one-digit field, and an empty field counts as 0.
    EXPECT_EQ(dialog.value(), 0);
    QTest::keyClicks(line, "3");
    dialog.cancelButton()->click();
    // Cancel discards the 3 just typed, so result() stays empty rather than 3; Escape below
    // discards the typed 4 the same way.
    EXPECT_FALSE(dialog.result().has_value());

    IntInputDialog escaped("Liczba", "Ile?");
    escaped.open();
    QTest::keyClicks(escaped.field()->editor(), "4");
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.result().has_value());
}

TEST(HintIconDialogTest, IconOpensTheHintWhichOkCloses) {
    HintIconDialog icon("Adres e-mail konta.");
    EXPECT_EQ(icon.color(), Constants::darkSufixColor);
    // openHint returns the dialog it opened, so the test can inspect and close it directly.
    HintDialog* dialog = icon.openHint();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->hintWidget()->text(), "Adres e-mail konta.");
    EXPECT_EQ(dialog->hintWidget()->outlineWidth(), 2);
    EXPECT_EQ(dialog->hintWidget()->outlineColor(), QColor(Qt::black));
    // QPointer clears itself when the object is destroyed, so the test can see the deletion
    // without touching a dangling pointer.
    QPointer<HintDialog> guard(dialog);
    dialog->okButton()->click();
    // OK is expected to schedule the deletion rather than delete at once, so deferred-delete
    // events are flushed before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
