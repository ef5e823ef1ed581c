/*
 * Checks the application's text catalogue in its English and Polish editions. A table of
 * member-function pointers lets each test walk every text key, read it from both singleton
 * editions, and compare presence, shape and exact wording. Locale choice is checked through three
 * routes that must agree: the free lookup function, the delegate's isSupported and load, and
 * AppLocalizations::of. resolve is also checked; it turns an ordered list of preferred system
 * languages into a locale the delegate can load. One test changes the process-wide default locale
 * and sets the saved one back before it returns, so later tests start from the same default.
 */
#include "app/translations/translations.h"

#include <gtest/gtest.h>

#include <varn/build_settings.h>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <string>

#include "app/translations/translations_en.h"
#include "app/translations/translations_pl.h"
#include "jux_common/translations/unsupported_locale_error.h"

namespace {

using Accessor = QString (AppLocalizations::*)() const;

// Pairs a key's printed name with a pointer to the const accessor returning that key's text. The
// name serves failure traces and lookup by name. The pointer lets one loop call the same key on
// any edition through ->* or .*.
struct Key {
    const char* name;
    Accessor accessor;
};

// The macro ties each name to the accessor of the same name, so the two cannot drift apart.
#define KEY(name) \
    { #name, &AppLocalizations::name }

// Every text key of the catalogue (`version`, which takes an argument, is tested on its own).
const Key kKeys[] = {
    KEY(ok),
    KEY(cancel),
    KEY(modify),
    KEY(filter),
    KEY(progress_loading),
    KEY(progress_preparing),
    KEY(progress_saving),
    KEY(network_error),
    KEY(server_response_error),
    KEY(synchronization_title),
    KEY(login_title),
    KEY(login_email),
    KEY(login_email_hint),
    KEY(login_email_enter),
    KEY(login_email_error),
    KEY(login_password),
    KEY(login_password_hint),
    KEY(login_password_enter),
    KEY(login_password_error),
    KEY(login_button_title),
    KEY(login_button_progress),
    KEY(registration_title),
    KEY(registration_user_name),
    KEY(registration_user_name_hint),
    KEY(registration_user_name_enter),
    KEY(registration_user_name_error),
    KEY(registration_button_title),
    KEY(registration_button_progress),
    KEY(policy_title),
    KEY(next_title),
    KEY(prev_title),
    KEY(menu_how_to_segregate),
    KEY(menu_settings),
    KEY(menu_admin_tools),
    KEY(logoff),
    KEY(logoff_confirm),
    KEY(tap_to_change),
    KEY(tap_to_see_details),
    KEY(take_out_trash),
    KEY(good_job),
    KEY(no_schedule),
    KEY(delete_account),
    KEY(delete_account_confirm),
    KEY(delete_account_in_progress),
    KEY(change_password_label),
    KEY(old_password),
    KEY(new_password),
    KEY(new_password_confirm),
    KEY(password_confirm_error),
    KEY(password_incorrect),
    KEY(days_before),
    KEY(days_before_hint),
    KEY(hour),
    KEY(hour_hint),
    KEY(hour_error),
    KEY(bag_list_title),
    KEY(bags_count_dialog_title),
    KEY(bags_count_dialog_label),
    KEY(bags_count_error),
    KEY(menu_edit_bags),
    KEY(menu_edit_fractions),
    KEY(menu_edit_locations),
    KEY(menu_edit_users),
    KEY(menu_edit_terms),
    KEY(users_title),
    KEY(user_label),
    KEY(user_email),
    KEY(user_location),
    KEY(user_days_before),
    KEY(user_hour),
    KEY(user_lock),
    KEY(user_unlock),
    KEY(user_make_admin),
    KEY(user_demote),
    KEY(add_bag),
    KEY(new_bag_dialog_title),
    KEY(edit_bag_dialog_title),
    KEY(bag_name),
    KEY(bag_name_hint),
    KEY(bag_name_error),
    KEY(bag_description),
    KEY(bag_description_hint),
    KEY(bag_description_error),
    KEY(bag_color),
    KEY(bag_color_hint),
    KEY(bag_color_error),
    KEY(bag_order),
    KEY(bag_order_hint),
    KEY(bag_order_error),
    KEY(fractions_title),
    KEY(add_fraction),
    KEY(new_fraction_dialog_title),
    KEY(edit_fraction_dialog_title),
    KEY(fraction_name),
    KEY(fraction_name_hint),
    KEY(fraction_name_error),
    KEY(fraction_description),
    KEY(fraction_description_hint),
    KEY(edit_locations_title),
    KEY(add_location),
    KEY(new_location_dialog_title),
    KEY(edit_location_dialog_title),
    KEY(location_root),
    KEY(location_name),
    KEY(location_name_hint),
    KEY(location_name_error),
    KEY(location_description),
    KEY(location_description_hint),
    KEY(location_parent),
    KEY(location_icon),
    KEY(location_icon_hint),
    KEY(location_icon_error),
    KEY(location_icon_preview),
    KEY(add_bag_fraction_dialog_title),
    KEY(edit_bag_fraction_dialog_title),
    KEY(allowed_fractions),
    KEY(disallowed_fractions),
    KEY(bag_selection_title),
    KEY(bag_selection_error),
    KEY(save_terms),
};

#undef KEY

// The number of text keys the catalogue has; a key dropped from the table above shows here.
constexpr int kTextKeyCount = 120;

// These helpers return references to the singletons rather than copies, which lets tests compare
// edition addresses as well as texts.
const AppLocalizations& en() {
    return AppLocalizationsEn::instance();
}
const AppLocalizations& pl() {
    return AppLocalizationsPl::instance();
}

// Two independent counts guard the table. The array length against kTextKeyCount catches a dropped
// or added row. The set size catches a key listed twice: a duplicate in place of another key keeps
// the length at 120 but shrinks the set to 119.
TEST(AppLocalizationsKeys, TableListsEveryKeyOnce) {
    QSet<QString> names;
    for (const Key& key : kKeys) names.insert(QString::fromLatin1(key.name));
    EXPECT_EQ(std::size(kKeys), static_cast<std::size_t>(kTextKeyCount));
    EXPECT_EQ(names.size(), kTextKeyCount);
}

// Every key is run against both editions, so a text present in one edition but empty in the other
// fails here with the key name attached.
TEST(AppLocalizationsKeys, EveryTextIsPresentAndWellFormedInBothEditions) {
    for (const AppLocalizations* edition : {&en(), &pl()}) {
        for (const Key& key : kKeys) {
            // SCOPED_TRACE attaches the key name to any failure inside this iteration; otherwise
            // every failure would point at the same lines.
            SCOPED_TRACE(key.name);
            // The parentheses are needed because a call binds tighter than ->*, so the pointer
            // must be bound to the edition before calling it.
            const QString text = (edition->*key.accessor)();
            EXPECT_FALSE(text.isEmpty());
            // Line breaks are real ones, never an escaped backslash and n.
            EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
            // trimmed() strips whitespace only at the ends. This rejects a leading space or a
            // trailing newline, while multi-line texts with inner breaks, such as
            // location_name_hint, still pass.
            EXPECT_EQ(text, text.trimmed()) << text.toStdString();
            // Each read gives the same text.
            EXPECT_EQ(text, (edition->*key.accessor)());
        }
    }
}

// Counts keys whose two editions read identically. A key copied untranslated from English into the
// Polish edition would raise the count from one to two, and the following check pins the single
// allowed match to ok.
TEST(AppLocalizationsKeys, EditionsDifferWhereTheLanguagesDo) {
    int same = 0;
    for (const Key& key : kKeys) {
        if ((en().*key.accessor)() == (pl().*key.accessor)()) ++same;
    }
    // Only "OK" reads the same in both languages.
    EXPECT_EQ(same, 1);
    EXPECT_EQ(en().ok(), pl().ok());
}

// One expected pair of texts, looked up by key name in kKeys rather than by accessor so the table
// stays plain data. The strings are UTF-8 source literals, decoded with fromUtf8 only at
// comparison time.
struct TextCase {
    const char* key;
    const char* english;
    const char* polish;
};

// A sample across every group of keys: single words, capitals with three dots, Polish letters,
// texts of several lines and the keys that share one wording.
const TextCase kTexts[] = {
    {"ok", "OK", "OK"},
    {"cancel", "Cancel", "Anuluj"},
    {"progress_loading", "LOADING...", "ŁADOWANIE..."},
    {"progress_preparing", "PREPARING...", "PRZYGOTOWANIE..."},
    {"network_error", "Network connection error!", "Błąd połączenia sieciowego!"},
    {"server_response_error", "The server responded incorrectly!",
     "Serwer odpowiedział nieprawidłowo!"},
    {"synchronization_title", "DATA UPDATE", "AKTUALIZACJA DANYCH"},
    {"login_email_hint", "The email address associated with your account.",
     "Adres e-mail, na którym zarejestrowane jest konto."},
    {"login_password_enter", "The password is too short.", "Za krótkie hasło."},
    {"registration_user_name_hint", "The username displayed in the app.",
     "Nazwa użytkownika, która będzie wyświetlana w programie."},
    {"policy_title", "Privacy policy", "Polityka prywatności"},
    {"menu_admin_tools", "Administrative tools", "Narzędzia administracyjne"},
    {"logoff_confirm", "Are you sure you want to log out?", "Czy na pewno chcesz się wylogować?"},
    {"tap_to_see_details", "(tap to see details)", "(dotknij żeby zobaczyć szczegóły)"},
    {"delete_account_confirm",
     "Are you sure you want to delete your account and all associated data?",
     "Czy na pewno chcesz usunąć swoje konto i wszystkie powiązane z nim dane?"},
    {"delete_account_in_progress", "Deleting account",
     "Usuwanie\n"
     "konta"},
    {"change_password_label", "Change password", "Zmiana hasła"},
    {"password_confirm_error", "Password confirmation error", "Błąd potwierdzenia hasła"},
    {"days_before_hint", "The number of days before the collection date for the notification.",
     "Liczba dni przed datą odbioru, dla wysyłanego powiadomienia."},
    {"hour_hint",
     "The hour (without minutes) when the notification should appear. Allowed range is 6-22.",
     "Godzina (bez minut), o której ma się pojawić powiadomienie. Możliwy zakres to 6-22."},
    {"bags_count_error", "The number of bags cannot be updated.",
     "Nie można zaktualizować liczby worków."},
    {"menu_edit_users", "Users", "Użytkownicy"},
    {"user_make_admin", "Make admin", "Zrób adminem"},
    {"bag_name_error", "The field cannot be empty!", "Pole nie może pozostać puste!"},
    {"bag_order_hint", "The order in which the bag will be placed on the list of bags.",
     "Kolejność w jakiej będzie umieszczany worek na liście worków."},
    {"fraction_description_hint", "Additional details describing the fraction.",
     "Dodatkowe informacje opisujące frakcję bardziej szczegółowo."},
    {"location_name_hint",
     "The name of the location visible in the list of available locations.\n"
     "This can be an intermediate location, e.g.,\n"
     "Rzeszów County, Świlcza Municipality,\n"
     "or a direct one, e.g.,\n"
     "Rzeszów, Świlcza.",
     "Nazwa lokalizacji widoczna w liście dostępnych lokalizacji.\n"
     "Może to być lokalizacja pośrednia, np:\n"
     "Powiat rzeszowski, Gmina Świlcza,\n"
     "lub bezpośrednia, np:\n"
     "Rzeszów, Świlcza."},
    {"location_description_hint",
     "A description of the location to provide more detail.\n"
     "Examples:\n"
     "district, private houses, companies,\n"
     "east, west, north, south,\n"
     "or any other division making the name with description unique.",
     "Opis lokalizacji, mający na celu uszczegółowienie lokalizacji.\n"
     "Może to być np:\n"
     "dzielnica, domy prywatne, firmy,\n"
     "wschód, zachód, północ, południe,\n"
     "lub dowolny inny podział, który spowoduje, że nazwa lokalizacji z opisem będzie stanowić "
     "wartość unikalną."},
    {"location_icon_hint", "The text content of an SVG file, cleaned with a tool like SvgCleaner.",
     "Zawartość tekstowa pliku SVG, koniecznie wyczyszczonego za pomocą narzędzia typu "
     "SvgCleaner."},
    {"edit_bag_fraction_dialog_title", "Editing the bag in the location",
     "Edycja worka w lokalzacji"},
    {"allowed_fractions", "Allowed fractions:", "Dozwolone frakcje:"},
    {"save_terms", "Save terms", "Zapisz terminy"},
};

// A name in kTexts that is missing from kKeys stops the test at ASSERT_NE before the end iterator
// is dereferenced. Because ASSERT returns from the whole test body, the remaining samples are then
// skipped.
TEST(AppLocalizationsTexts, SampleOfExactTexts) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.key);
        const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                      [&](const Key& k) { return std::string(k.name) == c.key; });
        ASSERT_NE(key, std::end(kKeys));
        EXPECT_EQ((en().*key->accessor)(), QString::fromUtf8(c.english));
        EXPECT_EQ((pl().*key->accessor)(), QString::fromUtf8(c.polish));
    }
}

// Some keys are distinct accessors that must keep one wording. The three login and registration
// field errors share one text, and five bag, fraction and location errors match bag_name_error.
// The last two checks fix the wordings themselves and show that the two English groups differ: a
// full stop against the exclamation mark sampled in kTexts.
TEST(AppLocalizationsTexts, SharedWordingsAreSeparateKeysWithTheSameText) {
    for (const AppLocalizations* edition : {&en(), &pl()}) {
        EXPECT_EQ(edition->login_email_error(), edition->login_password_error());
        EXPECT_EQ(edition->login_email_error(), edition->registration_user_name_error());
        for (const QString& text : {edition->bag_description_error(), edition->bag_color_error(),
                                    edition->bag_order_error(), edition->fraction_name_error(),
                                    edition->location_name_error()}) {
            EXPECT_EQ(text, edition->bag_name_error());
        }
    }
    EXPECT_EQ(en().login_email_error(), QStringLiteral("The field cannot be empty."));
    EXPECT_EQ(pl().bag_name_error(), QStringLiteral("Pole nie może pozostać puste!"));
}

// The support address comes from the build settings instead of being written into the expected
// text, so the expectation follows whatever address the build carries, followed by a closing full
// stop. Splitting on line breaks must give three parts, which means exactly two breaks and none
// after the address.
TEST(AppLocalizationsTexts, NoScheduleEndsWithTheSupportAddress) {
    const QString tail = QString::fromUtf8(varn::build::kSupportEmail) + u'.';
    EXPECT_EQ(en().no_schedule(),
              QStringLiteral("No schedule!\n"
                             "Try enabling data transmission to download the schedule from the "
                             "internet.\n"
                             "If this does not help, report the issue by sending an email to: ") +
                  tail);
    EXPECT_EQ(pl().no_schedule(),
              QStringLiteral("Brak harmonogramu!\n"
                             "Spróbuj włączyć transmisję danych w celu pobrania harmonogramu z "
                             "internetu.\n"
                             "Jeżeli to nie pomaga - zgłoś problem wysyłając email: ") +
                  tail);
    EXPECT_EQ(en().no_schedule().split(u'\n').size(), 3);
    EXPECT_EQ(pl().no_schedule().split(u'\n').size(), 3);
}

// version takes the number as an argument and places it on a second line after the label. With an
// empty QString the result still ends in the line break, giving "App version" followed by a
// newline and nothing else.
TEST(AppLocalizationsTexts, VersionIsTheLabelThenTheNumberOnTwoLines) {
    EXPECT_EQ(en().version(QStringLiteral("1.2.3")).split(u'\n'),
              QStringList({QStringLiteral("App version"), QStringLiteral("1.2.3")}));
    EXPECT_EQ(pl().version(QStringLiteral("1.2.3")).split(u'\n'),
              QStringList({QStringLiteral("Wersja aplikacji"), QStringLiteral("1.2.3")}));
    EXPECT_EQ(en().version(QString()), QStringLiteral("App version\n"));
}

// The two editions wrap this key differently. English must split into one part and Polish into
// two, so the break has to be kept in the Polish text only.
TEST(AppLocalizationsTexts, DeleteAccountInProgressIsOneLineInEnglishTwoInPolish) {
    EXPECT_EQ(en().delete_account_in_progress().split(u'\n'),
              QStringList({QStringLiteral("Deleting account")}));
    EXPECT_EQ(pl().delete_account_in_progress().split(u'\n'),
              QStringList({QStringLiteral("Usuwanie"), QStringLiteral("konta")}));
}

// Repeated instance() calls must return one address per language, and the two languages must be
// distinct objects. The lookup tests below compare edition addresses and rely on this.
TEST(AppLocalizations, EditionsAreSingletons) {
    EXPECT_EQ(&AppLocalizationsEn::instance(), &AppLocalizationsEn::instance());
    EXPECT_EQ(&AppLocalizationsPl::instance(), &AppLocalizationsPl::instance());
    EXPECT_NE(&en(), &pl());
}

// Both the count and the order are fixed: exactly two locales, English at index 0 and Polish at
// index 1.
TEST(AppLocalizations, SupportedLocalesAreEnglishThenPolish) {
    const QList<QLocale>& locales = AppLocalizations::supportedLocales();
    ASSERT_EQ(locales.size(), 2);
    EXPECT_EQ(locales[0].language(), QLocale::English);
    EXPECT_EQ(locales[1].language(), QLocale::Polish);
}

// Which edition each locale gets by direct lookup; nullptr marks an unsupported language.
struct LookupCase {
    QLocale locale;
    // The expected edition is compared by address. nullptr means the strict routes must throw
    // while of falls back to English.
    const AppLocalizations* edition;
};

// Selection ignores territory and script. English in Poland still gets English, and Polish in
// Germany or in Latin script in the United States still gets Polish. For unsupported languages,
// including the C locale, lookup and load throw UnsupportedLocaleError, but AppLocalizations::of
// returns the English edition instead of throwing.
TEST(AppLocalizations, LookupAndDelegateChooseByLanguageAlone) {
    const LookupCase cases[] = {
        {QLocale(QStringLiteral("en")), &en()},
        {QLocale(QStringLiteral("en_GB")), &en()},
        {QLocale(QLocale::English, QLocale::Poland), &en()},
        {QLocale(QStringLiteral("pl")), &pl()},
        {QLocale(QStringLiteral("pl_PL")), &pl()},
        {QLocale(QStringLiteral("pl_DE")), &pl()},
        {QLocale(QLocale::Polish, QLocale::Germany), &pl()},
        {QLocale(QLocale::Polish, QLocale::LatinScript, QLocale::UnitedStates), &pl()},
        {QLocale(QStringLiteral("de_DE")), nullptr},
        {QLocale(QStringLiteral("iw")), nullptr},
        {QLocale::c(), nullptr},
    };
    const AppLocalizationsDelegate& delegate = AppLocalizations::delegate();
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(delegate.isSupported(c.locale), c.edition != nullptr);
        if (c.edition) {
            EXPECT_EQ(&lookupAppLocalizations(c.locale), c.edition);
            EXPECT_EQ(&delegate.load(c.locale), c.edition);
            EXPECT_EQ(&AppLocalizations::of(c.locale), c.edition);
        } else {
            EXPECT_THROW(lookupAppLocalizations(c.locale), UnsupportedLocaleError);
            EXPECT_THROW(delegate.load(c.locale), UnsupportedLocaleError);
            EXPECT_EQ(&AppLocalizations::of(c.locale), &en());
        }
    }
}

// The first sentence of the message is checked word for word, including the locale written in
// underscore form as de_DE. The rest of the message only has to mention the catalogue generation
// somewhere after that prefix. The error must also name the catalogue it came from.
TEST(AppLocalizations, GermanLookupRaisesTheDocumentedError) {
    try {
        lookupAppLocalizations(QLocale(QLocale::German, QLocale::Germany));
        // This line is reached only if the lookup returns normally, and FAIL then ends the test.
        FAIL() << "no error raised";
    } catch (const UnsupportedLocaleError& error) {
        const std::string message = error.what();
        const std::string prefix =
            "AppLocalizations.delegate failed to load unsupported locale \"de_DE\". ";
        EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
        EXPECT_NE(message.find("generation of the catalogue", prefix.size()), std::string::npos)
            << message;
        EXPECT_EQ(error.catalogue(), QStringLiteral("AppLocalizations"));
    }
}

// shouldReload must be false both against a separately constructed delegate and against the shared
// delegate itself, so loaded editions are never replaced.
TEST(AppLocalizations, DelegateNeverReloads) {
    const AppLocalizationsDelegate other;
    EXPECT_FALSE(AppLocalizations::delegate().shouldReload(other));
    EXPECT_FALSE(AppLocalizations::delegate().shouldReload(AppLocalizations::delegate()));
}

// of() without an argument reads the process default locale at call time. A Polish default gives
// the Polish title, and an unsupported German default falls back to English. The saved locale is
// put back last because QLocale::setDefault affects every QLocale constructed afterwards in the
// process.
TEST(AppLocalizations, OfFollowsTheDefaultLocale) {
    // A default-constructed QLocale takes the current default, which is what the final line puts
    // back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(AppLocalizations::of().login_title(), QStringLiteral("Logowanie"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(AppLocalizations::of().login_title(), QStringLiteral("Login"));
    QLocale::setDefault(saved);
}

// The system's preferred languages, most preferred first, and the edition the user then sees.
struct SystemCase {
    QStringList preferred;
    const AppLocalizations* edition;
};

// Preferences are scanned in order and the first supported language wins. de-DE then pl-PL gives
// Polish, but de-DE, en-GB, pl-PL stops at English before Polish is reached. An empty list, or a
// list with no supported language, falls back to English. Hyphen and underscore separators are
// both accepted, as pl_GB shows.
TEST(AppLocalizations, PolishSystemGetsPolishEveryOtherSystemEnglish) {
    const SystemCase cases[] = {
        {{"pl-PL"}, &pl()},          {{"pl-DE"}, &pl()},
        {{"pl_GB"}, &pl()},          {{"de-DE"}, &en()},
        {{"en-US"}, &en()},          {{}, &en()},
        {{"de-DE", "pl-PL"}, &pl()}, {{"de-DE", "en-GB", "pl-PL"}, &en()},
        {{"fr-FR", "de-CH"}, &en()},
    };
    const AppLocalizationsDelegate& delegate = AppLocalizations::delegate();
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.preferred.join(u',').toStdString());
        // resolve must return a locale the delegate supports even when no preference matches. The
        // ASSERT stops this test before load could throw on an unsupported result.
        const QLocale chosen = resolve(c.preferred);
        ASSERT_TRUE(delegate.isSupported(chosen));
        EXPECT_EQ(&delegate.load(chosen), c.edition);
    }
}

}  // namespace
