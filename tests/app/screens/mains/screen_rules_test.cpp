// The rules of the main flow's screens that hold without a service: the login field checks (the
// e-mail form among them), the synchronisation ring's texts, the version digits and the term
// status panel's colours and texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/screens/mains/login_screen/login_field_checks.h"
#include "app/screens/mains/splash_screen/splash_screen.h"
#include "app/screens/mains/synchronization_screen/synchronization_screen.h"
#include "app/translations/translations.h"
#include "app/widgets/term/term_status_widget.h"
#include "jux_common/classes/core/clock.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "tz_guard.h"

namespace {

// The tests fix their language by passing this object in, so the texts they compare do not depend
// on the process's default locale.
const AppLocalizations& english() {
    return AppLocalizations::of(QLocale(QLocale::English));
}
const AppLocalizations& polish() {
    return AppLocalizations::of(QLocale(QLocale::Polish));
}

// One row of the e-mail table: the typed text, whether isEmailAddress must accept it, and the
// reason printed when it does not.
struct EmailCase {
    const char* text;
    bool valid;
    const char* why;
};

// The rows use EXPECT, not ASSERT, so every row is checked even after one fails, and each failure
// names its reason and text.
TEST(LoginFieldChecksTest, EmailForm) {
    const EmailCase cases[] = {
        {"jan@example.com", true, "plain address"},
        {"jan.kowalski@poczta.example.pl", true, "dot-separated runs and sub-domains"},
        {"a.b.c@x-y.example.com", true, "hyphen in a label"},
        {"jan@[192.168.1.10]", true, "domain as four numbers in square brackets"},
        {"\"jan kowalski\"@example.com", true, "quoted local part with a space"},
        {"jan+tag@example.com", true, "plus sign in the local part"},
        {"jan@localhost", false, "domain without a full stop"},
        {"jan kowalski@example.com", false, "space in the local part"},
        {"jan@example.c", false, "last label of a single letter"},
        {".jan@example.com", false, "local part starts with a full stop"},
        {"jan.@example.com", false, "local part ends with a full stop"},
        {"jan..kowalski@example.com", false, "two full stops in a row"},
        {"jan@example.com\n", false, "line break after the address"},
        {"jan@@example.com", false, "two at signs"},
        {"@example.com", false, "no local part"},
        {"jan@", false, "no domain"},
        {"jan@exa_mple.com", false, "underscore in a domain label"},
        {"jan@example.c0m", false, "digit in the last label"},
        {"jan@[1234.1.1.1]", false, "four digits in a number group"},
        {"\"\"@example.com", false, "empty quoted local part"},
        {"jan\u00A0k@example.com", false, "no-break space in the local part"},
        {"", false, "empty"},
    };
    // fromUtf8 is needed for the no-break space row: the literal holds its UTF-8 bytes, and the
    // check must see them as one U+00A0 character rather than as Latin-1 characters.
    for (const EmailCase& c : cases)
        EXPECT_EQ(LoginFieldChecks::isEmailAddress(QString::fromUtf8(c.text)), c.valid)
            << c.why << ": " << c.text;
}

// The empty check comes before the length and form checks, so "" gets the empty message and not
// the length one. Names and passwords need three characters: "ab" fails and "abc" passes.
TEST(LoginFieldChecksTest, MessagesOfEachField) {
    using namespace LoginFieldChecks;
    const AppLocalizations& en = english();
    EXPECT_EQ(checkName("", en), "The field cannot be empty.");
    EXPECT_EQ(checkName("ab", en), "The username must have at least 3 characters.");
    EXPECT_EQ(checkName("abc", en), std::nullopt);
    EXPECT_EQ(checkName("  ", en), "The username must have at least 3 characters.")
        << "nothing is trimmed";
    EXPECT_EQ(checkEmail("", en), "The field cannot be empty.");
    EXPECT_EQ(checkEmail("jan@localhost", en), "Please enter a valid email address.");
    EXPECT_EQ(checkEmail("jan@example.com", en), std::nullopt);
    EXPECT_EQ(checkPassword("", en), "The field cannot be empty.");
    EXPECT_EQ(checkPassword("ab", en), "The password is too short.");
    EXPECT_EQ(checkPassword("abc", en), std::nullopt);
    // Only the localisation object passed in changes between these calls; the rule is the same, so
    // the same input gives the Polish message.
    EXPECT_EQ(checkPassword("ab", polish()), "Za krótkie hasło.");
    EXPECT_EQ(checkEmail("x", polish()), "Proszę podać poprawny adres e-mail.");
}

// The nine steps are 0/9 to 8/9, with one decimal, rounded. For step 5, 5/9 = 0.5556, which gives
// "55.6%". Nothing reaches "100.0%". These are the same texts the login flow reads from the ring.
TEST(SynchronizationScreenTest, RingTextsOfTheNineSteps) {
    const char* expected[] = {"0.0%",  "11.1%", "22.2%", "33.3%", "44.4%",
                              "55.6%", "66.7%", "77.8%", "88.9%"};
    for (int step = 0; step < 9; ++step)
        EXPECT_EQ(SynchronizationScreen::percentText(step / 9.0), expected[step]) << step;
}

// The last check only asks that the localised version line contains the digits it is given.
TEST(SplashScreenTest, VersionDigitsDropTheFullStops) {
    EXPECT_EQ(SplashScreen::versionDigits("2.0.1"), "201");
    EXPECT_EQ(SplashScreen::versionDigits("1.4.2"), "142");
    EXPECT_EQ(SplashScreen::versionDigits(""), "");
    EXPECT_EQ(english().version("201").contains("201"), true);
}

// The day of these tests: Sunday 5 May 2024, 10:00 in Warsaw.
class TermStatusTest : public ::testing::Test {
  protected:
    // Members start in declaration order. The time zone must be set before `now` is built from
    // local Warsaw time, and `now` must exist before the fixed clock takes its milliseconds.
    TzGuard zone{"Europe/Warsaw"};
    DateTime now = DateTime::local(2024, 5, 5, 10);
    // The status cases call DateTime::now() and rely on it reading this fixed instant: 10:00, so
    // midnight the next day is 14 hours ahead.
    Clock::Fixed clock{now.millisecondsSinceEpoch()};

    // Builds a term with id 1 on the given date, not confirmed unless asked. It is returned as a
    // shared pointer so a case can hold nullptr for "no term".
    static RecordPtr<Term> term(const DateTime& date, bool confirmed = false) {
        Term t;
        t.id = 1;
        t.date = date;
        t.confirmed = confirmed;
        return std::make_shared<const Term>(t);
    }
};

// The 24-hour limit is inclusive. Exactly 24 h ahead is a warning, and 86401 s (24 h plus one
// second) is normal. A confirmed term is done however near or far it is.
TEST_F(TermStatusTest, StatusOfTheNextTerm) {
    struct Case {
        const char* what;
        RecordPtr<Term> term;
        TermStatus status;
    };
    const Case cases[] = {
        {"no term", nullptr, TermStatus::none},
        {"tomorrow at midnight, 14 hours ahead", term(DateTime::local(2024, 5, 6)),
         TermStatus::warning},
        {"30 hours ahead", term(now.add(std::chrono::hours(30))), TermStatus::normal},
        {"exactly 24 hours ahead", term(now.add(std::chrono::hours(24))), TermStatus::warning},
        {"24 hours and a second ahead", term(now.add(std::chrono::seconds(86401))),
         TermStatus::normal},
        {"confirmed, far ahead", term(now.add(std::chrono::hours(24 * 20)), true),
         TermStatus::done},
        {"confirmed, in an hour", term(now.add(std::chrono::hours(1)), true), TermStatus::done},
    };
    // termStatus takes a raw pointer; the nullptr row must give none.
    for (const Case& c : cases)
        EXPECT_EQ(termStatus(c.term.get(), DateTime::now()), c.status) << c.what;
}

TEST_F(TermStatusTest, PanelColoursAndTexts) {
    const TermWidgetThemeData& st = termWidgetTheme();
    struct Case {
        const char* what;
        RecordPtr<Term> term;
        QColor fill;
        QColor border;
        QString text;  // the status line, or the start of the no-schedule text
    };
    const Case cases[] = {
        {"none", nullptr, st.warningColor, st.warningBorder.color, "No schedule!"},
        {"warning", term(DateTime::local(2024, 5, 6)), st.warningColor, st.warningBorder.color,
         "Take out the trash"},
        {"normal", term(now.add(std::chrono::hours(30))), st.normalColor, st.normalBorder.color,
         "pozostało 2 dni"},
        {"done", term(now.add(std::chrono::hours(3)), true), st.doneColor, st.doneBorder.color,
         "Good job"},
    };
    // Each case builds a fresh panel whose callback counts taps, so the count can be checked for
    // that case alone.
    for (const Case& c : cases) {
        int taps = 0;
        TermStatusWidget panel(
            c.term, [&taps] { ++taps; }, english());
        EXPECT_EQ(panel.theme().color, c.fill) << c.what;
        EXPECT_EQ(panel.theme().border, c.border) << c.what;
        if (c.term) {
            ASSERT_NE(panel.statusText(), nullptr) << c.what;
            EXPECT_EQ(panel.statusText()->text(), c.text) << c.what;
        } else {
            ASSERT_NE(panel.noScheduleText(), nullptr);
            EXPECT_TRUE(panel.noScheduleText()->text().contains(c.text));
            EXPECT_TRUE(panel.noScheduleText()->text().contains("support@"))
                << "the support address of the build";
        }
        // The panel is never shown, so it gets a definite size; otherwise the default click point,
        // its centre, might not fall inside it.
        panel.resize(400, 160);
        QTest::mouseClick(&panel, Qt::LeftButton);
        // A click calls the callback once only when a term is shown.
        EXPECT_EQ(taps, c.term ? 1 : 0) << c.what << ": a panel without a term does nothing";
    }
    // The colours themselves: red, blue and green at 90 %.
    EXPECT_EQ(st.warningColor, QColor(0xE5, 0x39, 0x35, 230));
    EXPECT_EQ(st.normalColor, QColor(0x1E, 0x88, 0xE5, 230));
    EXPECT_EQ(st.doneColor, QColor(0x43, 0xA0, 0x47, 230));
}

// These panels get an empty callback, since only their texts are read.
TEST_F(TermStatusTest, PolishTexts) {
    TermStatusWidget warning(term(DateTime::local(2024, 5, 6)), {}, polish());
    EXPECT_EQ(warning.statusText()->text(), "Wystaw śmieci");
    TermStatusWidget done(term(DateTime::local(2024, 5, 6), true), {}, polish());
    EXPECT_EQ(done.statusText()->text(), "Dobra robota");
    TermStatusWidget none(nullptr, {}, polish());
    EXPECT_TRUE(none.noScheduleText()->text().contains("Brak harmonogramu!"));
}

// The four panels one above the other, in each language, for a person to look at:
// <build>/screens/term_status-<lang>.png.
TEST_F(TermStatusTest, PictureOfTheFourStatuses) {
    // The output folder is created first; mkpath also succeeds when the folder already exists.
    QDir().mkpath(VARN_TEST_BINARY_DIR "/screens");
    for (const auto& [language, words] :
         {std::pair<const char*, const AppLocalizations*>{"en", &english()}, {"pl", &polish()}}) {
        QWidget page;
        QPalette shade = page.palette();
        // The panel colours have alpha 230, so a fixed dark page colour makes the picture the same
        // whatever the style's default background.
        shade.setColor(QPalette::Window, QColor(0x1B, 0x2A, 0x1C));
        page.setPalette(shade);
        page.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new TermStatusWidget(term(now.add(std::chrono::hours(30))), {}, *words));
        column->addWidget(new TermStatusWidget(term(DateTime::local(2024, 5, 6)), {}, *words));
        column->addWidget(
            new TermStatusWidget(term(DateTime::local(2024, 5, 6), true), {}, *words));
        column->addWidget(new TermStatusWidget(nullptr, {}, *words));
        // The width is fixed at 464. The second resize uses heightForWidth when the layout reports
        // one, for wrapped text, and otherwise keeps the size-hint height from the first.
        page.resize(464, page.sizeHint().height());
        page.resize(464, page.heightForWidth(464) > 0 ? page.heightForWidth(464) : page.height());
        const QString file = QStringLiteral(VARN_TEST_BINARY_DIR "/screens/term_status-") +
                             QString::fromLatin1(language) + QStringLiteral(".png");
        // grab renders the page without showing it. A failed save is reported with its path.
        EXPECT_TRUE(page.grab().save(file)) << file.toStdString();
    }
}

}  // namespace
