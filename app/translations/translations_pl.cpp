/*
 * Supplies the Polish wording for the same set of messages as the English file, with one const
 * method per message. Each method returns a QString made from a literal by QStringLiteral. Polish
 * letters appear directly in the literals and are converted to UTF-16 at compile time, so the
 * compiler must read this file as UTF-8. Only version and no_schedule add a run-time value to
 * their text. instance() hands out one shared object, and no method reads member state, so calls
 * can come in any order.
 */
#include "app/translations/translations_pl.h"

#include <varn/build_settings.h>

// Returns the single Polish object kept in a function-local static. It is built on the first call
// and initialised once, even when several threads call at the same time. The returned reference
// stays valid until static destruction at program exit.
const AppLocalizationsPl& AppLocalizationsPl::instance() {
    // The object is const, so only const methods can be called through the returned reference;
    // every text method below is declared const for that reason.
    static const AppLocalizationsPl edition;
    return edition;
}

// General

QString AppLocalizationsPl::ok() const {
    // The caption is the same in Polish but is still its own literal, so this language's text can
    // be changed on its own.
    return QStringLiteral("OK");
}

QString AppLocalizationsPl::cancel() const {
    return QStringLiteral("Anuluj");
}

QString AppLocalizationsPl::modify() const {
    return QStringLiteral("Modyfikuj");
}

QString AppLocalizationsPl::filter() const {
    return QStringLiteral("Filtr");
}

QString AppLocalizationsPl::progress_loading() const {
    // The capital Ł and the rest of the caption are stored already in capitals; nothing
    // upper-cases the text at run time.
    return QStringLiteral("ŁADOWANIE...");
}

QString AppLocalizationsPl::progress_preparing() const {
    return QStringLiteral("PRZYGOTOWANIE...");
}

QString AppLocalizationsPl::progress_saving() const {
    return QStringLiteral("ZAPISYWANIE...");
}

QString AppLocalizationsPl::network_error() const {
    // Both error texts are plain sentences ending in '!' and carry no status code or reason.
    return QStringLiteral("Błąd połączenia sieciowego!");
}

QString AppLocalizationsPl::server_response_error() const {
    return QStringLiteral("Serwer odpowiedział nieprawidłowo!");
}

// Start-up and synchronisation

QString AppLocalizationsPl::version(const QString& number) const {
    // Joins "Wersja aplikacji" and the caller's number with a newline. For number "2.0.1" the
    // result is "Wersja aplikacji\n2.0.1". The number is appended unchanged, so an empty one
    // leaves a trailing line break.
    return QStringLiteral("Wersja aplikacji\n") + number;
}

QString AppLocalizationsPl::synchronization_title() const {
    // Written in capitals in the literal, like the progress captions.
    return QStringLiteral("AKTUALIZACJA DANYCH");
}

// Login, registration and privacy policy

QString AppLocalizationsPl::login_title() const {
    return QStringLiteral("Logowanie");
}

QString AppLocalizationsPl::login_email() const {
    return QStringLiteral("Adres e-mail");
}

QString AppLocalizationsPl::login_email_hint() const {
    return QStringLiteral("Adres e-mail, na którym zarejestrowane jest konto.");
}

QString AppLocalizationsPl::login_email_enter() const {
    return QStringLiteral("Proszę podać poprawny adres e-mail.");
}

QString AppLocalizationsPl::login_email_error() const {
    // The sentence "Pole nie może być puste." is repeated as separate literals in
    // login_password_error and registration_user_name_error, so rewording means editing all three.
    return QStringLiteral("Pole nie może być puste.");
}

QString AppLocalizationsPl::login_password() const {
    return QStringLiteral("Hasło");
}

QString AppLocalizationsPl::login_password_hint() const {
    return QStringLiteral("Hasło do zarejestrowanego konta.");
}

QString AppLocalizationsPl::login_password_enter() const {
    // Says only that the password is too short and names no minimum length.
    return QStringLiteral("Za krótkie hasło.");
}

QString AppLocalizationsPl::login_password_error() const {
    return QStringLiteral("Pole nie może być puste.");
}

QString AppLocalizationsPl::login_button_title() const {
    return QStringLiteral("Zaloguj się");
}

QString AppLocalizationsPl::login_button_progress() const {
    // Differs from login_title only by the trailing ellipsis; each is its own literal.
    return QStringLiteral("Logowanie...");
}

QString AppLocalizationsPl::registration_title() const {
    return QStringLiteral("Rejestracja");
}

QString AppLocalizationsPl::registration_user_name() const {
    return QStringLiteral("Nazwa użytkownika");
}

QString AppLocalizationsPl::registration_user_name_hint() const {
    return QStringLiteral("Nazwa użytkownika, która będzie wyświetlana w programie.");
}

QString AppLocalizationsPl::registration_user_name_enter() const {
    // The minimum of 3 characters appears only in this text and has to be kept in step by hand
    // with any change to the accepted length.
    return QStringLiteral("Nazwa użytkownika musi posiadać przynajmniej 3 znaki.");
}

QString AppLocalizationsPl::registration_user_name_error() const {
    return QStringLiteral("Pole nie może być puste.");
}

QString AppLocalizationsPl::registration_button_title() const {
    return QStringLiteral("Zarejestruj konto");
}

QString AppLocalizationsPl::registration_button_progress() const {
    // Differs from registration_title only by the trailing ellipsis.
    return QStringLiteral("Rejestracja...");
}

QString AppLocalizationsPl::policy_title() const {
    return QStringLiteral("Polityka prywatności");
}

// Main screen and term status

QString AppLocalizationsPl::next_title() const {
    return QStringLiteral("Kolejne terminy");
}

QString AppLocalizationsPl::prev_title() const {
    return QStringLiteral("Poprzednie terminy");
}

QString AppLocalizationsPl::menu_how_to_segregate() const {
    return QStringLiteral("Jak segregować");
}

QString AppLocalizationsPl::menu_settings() const {
    return QStringLiteral("Ustawienia");
}

QString AppLocalizationsPl::menu_admin_tools() const {
    return QStringLiteral("Narzędzia administracyjne");
}

QString AppLocalizationsPl::logoff() const {
    return QStringLiteral("Wyloguj");
}

QString AppLocalizationsPl::logoff_confirm() const {
    return QStringLiteral("Czy na pewno chcesz się wylogować?");
}

QString AppLocalizationsPl::tap_to_change() const {
    // Both tap hints include their own parentheses in the literal.
    return QStringLiteral("(dotknij aby zmienić)");
}

QString AppLocalizationsPl::tap_to_see_details() const {
    return QStringLiteral("(dotknij żeby zobaczyć szczegóły)");
}

QString AppLocalizationsPl::take_out_trash() const {
    return QStringLiteral("Wystaw śmieci");
}

QString AppLocalizationsPl::good_job() const {
    return QStringLiteral("Dobra robota");
}

QString AppLocalizationsPl::no_schedule() const {
    // Assembled at run time from three parts: the fixed three-line message, the support address
    // from build settings, and a closing full stop. The compiler joins the adjacent literals into
    // one string. The address is decoded from UTF-8 by QString::fromUtf8, so the text follows
    // whatever address the build supplies.
    return QStringLiteral(
               "Brak harmonogramu!\n"
               "Spróbuj włączyć transmisję danych w celu pobrania harmonogramu z internetu.\n"
               "Jeżeli to nie pomaga - zgłoś problem wysyłając email: ") +
           QString::fromUtf8(varn::build::kSupportEmail) + u'.';
}

// Account, password and notification settings

QString AppLocalizationsPl::delete_account() const {
    return QStringLiteral("Usuń konto");
}

QString AppLocalizationsPl::delete_account_confirm() const {
    // The literal is split over two source lines only for width. Adjacent literals are joined with
    // no separator, so the result is one sentence with no line break.
    return QStringLiteral(
        "Czy na pewno chcesz usunąć swoje konto i wszystkie powiązane z nim dane?");
}

QString AppLocalizationsPl::delete_account_in_progress() const {
    // The "\n" splits the caption into two lines, "Usuwanie" and "konta", while it remains a
    // single QString.
    return QStringLiteral(
        "Usuwanie\n"
        "konta");
}

QString AppLocalizationsPl::change_password_label() const {
    return QStringLiteral("Zmiana hasła");
}

QString AppLocalizationsPl::old_password() const {
    return QStringLiteral("Dotychczasowe hasło");
}

QString AppLocalizationsPl::new_password() const {
    return QStringLiteral("Nowe hasło");
}

QString AppLocalizationsPl::new_password_confirm() const {
    return QStringLiteral("Potwierdź nowe hasło");
}

QString AppLocalizationsPl::password_confirm_error() const {
    return QStringLiteral("Błąd potwierdzenia hasła");
}

QString AppLocalizationsPl::password_incorrect() const {
    return QStringLiteral("Nieprawidłowe hasło");
}

QString AppLocalizationsPl::days_before() const {
    return QStringLiteral("Liczba dni");
}

QString AppLocalizationsPl::days_before_hint() const {
    // Refers to whole days before the collection date; the number is entered in the field labelled
    // by days_before.
    return QStringLiteral("Liczba dni przed datą odbioru, dla wysyłanego powiadomienia.");
}

QString AppLocalizationsPl::hour() const {
    return QStringLiteral("Godzina");
}

QString AppLocalizationsPl::hour_hint() const {
    // The 6-22 range exists only in this text and must be edited by hand if the accepted hours
    // change; "bez minut" tells the user that only a whole hour is entered.
    return QStringLiteral(
        "Godzina (bez minut), o której ma się pojawić powiadomienie. Możliwy zakres to 6-22.");
}

QString AppLocalizationsPl::hour_error() const {
    return QStringLiteral("Nieprawidłowa godzina");
}

// Bag list

QString AppLocalizationsPl::bag_list_title() const {
    return QStringLiteral("Lista worków");
}

QString AppLocalizationsPl::bags_count_dialog_title() const {
    return QStringLiteral("Wpisz liczbę worków");
}

QString AppLocalizationsPl::bags_count_dialog_label() const {
    return QStringLiteral("Liczba worków");
}

QString AppLocalizationsPl::bags_count_error() const {
    // A fixed failure sentence with no reason attached.
    return QStringLiteral("Nie można zaktualizować liczby worków.");
}

// Administration menu and users

QString AppLocalizationsPl::menu_edit_bags() const {
    return QStringLiteral("Worki");
}

QString AppLocalizationsPl::menu_edit_fractions() const {
    return QStringLiteral("Frakcje");
}

QString AppLocalizationsPl::menu_edit_locations() const {
    // Same wording as edit_locations_title below, kept as a separate literal.
    return QStringLiteral("Lokalizacje");
}

QString AppLocalizationsPl::menu_edit_users() const {
    return QStringLiteral("Użytkownicy");
}

QString AppLocalizationsPl::menu_edit_terms() const {
    return QStringLiteral("Terminy");
}

QString AppLocalizationsPl::users_title() const {
    return QStringLiteral("Lista użytkowników");
}

QString AppLocalizationsPl::user_label() const {
    // The user_* labels end with their own colon, so a value placed after them needs no added
    // punctuation.
    return QStringLiteral("Użytkownik:");
}

QString AppLocalizationsPl::user_email() const {
    return QStringLiteral("Adres e-mail:");
}

QString AppLocalizationsPl::user_location() const {
    return QStringLiteral("Lokalizacja:");
}

QString AppLocalizationsPl::user_days_before() const {
    return QStringLiteral("Dni przed:");
}

QString AppLocalizationsPl::user_hour() const {
    return QStringLiteral("Godzina:");
}

QString AppLocalizationsPl::user_lock() const {
    return QStringLiteral("Zablokuj");
}

QString AppLocalizationsPl::user_unlock() const {
    // Zablokuj and Odblokuj form an opposite pair, as do the admin promotion and demotion captions
    // below.
    return QStringLiteral("Odblokuj");
}

QString AppLocalizationsPl::user_make_admin() const {
    return QStringLiteral("Zrób adminem");
}

QString AppLocalizationsPl::user_demote() const {
    return QStringLiteral("Degraduj");
}

// Bags and fractions editing

QString AppLocalizationsPl::add_bag() const {
    return QStringLiteral("Dodaj worek");
}

QString AppLocalizationsPl::new_bag_dialog_title() const {
    return QStringLiteral("Nowy worek");
}

QString AppLocalizationsPl::edit_bag_dialog_title() const {
    return QStringLiteral("Edycja worka");
}

QString AppLocalizationsPl::bag_name() const {
    return QStringLiteral("Nazwa worka");
}

QString AppLocalizationsPl::bag_name_hint() const {
    return QStringLiteral("Nazwa worka widoczna w liście dostępnych worków.");
}

QString AppLocalizationsPl::bag_name_error() const {
    // The editing field errors use "pozostać" and end with '!', unlike the login and registration
    // ones. Each is a separate literal.
    return QStringLiteral("Pole nie może pozostać puste!");
}

QString AppLocalizationsPl::bag_description() const {
    return QStringLiteral("Opis worka");
}

QString AppLocalizationsPl::bag_description_hint() const {
    return QStringLiteral("Dodatkowe informacje opisujące worek bardziej szczegółowo.");
}

QString AppLocalizationsPl::bag_description_error() const {
    return QStringLiteral("Pole nie może pozostać puste!");
}

QString AppLocalizationsPl::bag_color() const {
    return QStringLiteral("Kolor worka");
}

QString AppLocalizationsPl::bag_color_hint() const {
    return QStringLiteral("Kolor odpowiadający typowi segregowanych odpadów.");
}

QString AppLocalizationsPl::bag_color_error() const {
    return QStringLiteral("Pole nie może pozostać puste!");
}

QString AppLocalizationsPl::bag_order() const {
    return QStringLiteral("Kolejność worka");
}

QString AppLocalizationsPl::bag_order_hint() const {
    // Refers to the bag's place in the list of bags, not to a quantity.
    return QStringLiteral("Kolejność w jakiej będzie umieszczany worek na liście worków.");
}

QString AppLocalizationsPl::bag_order_error() const {
    return QStringLiteral("Pole nie może pozostać puste!");
}

QString AppLocalizationsPl::fractions_title() const {
    return QStringLiteral("Lista frakcji odpadów");
}

QString AppLocalizationsPl::add_fraction() const {
    return QStringLiteral("Dodaj frakcję");
}

QString AppLocalizationsPl::new_fraction_dialog_title() const {
    return QStringLiteral("Nowa frakcja");
}

QString AppLocalizationsPl::edit_fraction_dialog_title() const {
    return QStringLiteral("Edycja frakcji");
}

QString AppLocalizationsPl::fraction_name() const {
    return QStringLiteral("Nazwa frakcji");
}

QString AppLocalizationsPl::fraction_name_hint() const {
    return QStringLiteral("Nazwa frakcji widoczna w liście dostępnych frakcji.");
}

QString AppLocalizationsPl::fraction_name_error() const {
    return QStringLiteral("Pole nie może pozostać puste!");
}

QString AppLocalizationsPl::fraction_description() const {
    return QStringLiteral("Opis frakcji");
}

QString AppLocalizationsPl::fraction_description_hint() const {
    return QStringLiteral("Dodatkowe informacje opisujące frakcję bardziej szczegółowo.");
}

// Locations editing

QString AppLocalizationsPl::edit_locations_title() const {
    return QStringLiteral("Lokalizacje");
}

QString AppLocalizationsPl::add_location() const {
    return QStringLiteral("Dodaj lokalizację");
}

QString AppLocalizationsPl::new_location_dialog_title() const {
    return QStringLiteral("Nowa lokalizacja");
}

QString AppLocalizationsPl::edit_location_dialog_title() const {
    return QStringLiteral("Edycja lokalizacji");
}

QString AppLocalizationsPl::location_root() const {
    // A one-word caption, separate from the longer location_name label.
    return QStringLiteral("Lokalizacja");
}

QString AppLocalizationsPl::location_name() const {
    return QStringLiteral("Nazwa lokalizacji");
}

QString AppLocalizationsPl::location_name_hint() const {
    // Five lines are joined from adjacent literals with "\n" breaks. The example place names keep
    // their diacritics, which rely on the file being compiled as UTF-8.
    return QStringLiteral(
        "Nazwa lokalizacji widoczna w liście dostępnych lokalizacji.\n"
        "Może to być lokalizacja pośrednia, np:\n"
        "Powiat rzeszowski, Gmina Świlcza,\n"
        "lub bezpośrednia, np:\n"
        "Rzeszów, Świlcza.");
}

QString AppLocalizationsPl::location_name_error() const {
    return QStringLiteral("Pole nie może pozostać puste!");
}

QString AppLocalizationsPl::location_description() const {
    return QStringLiteral("Opis lokalizacji");
}

QString AppLocalizationsPl::location_description_hint() const {
    // The final sentence is split in the source after "stanowić ", with the space at the end of
    // the first literal. Adjacent literals are joined with nothing between them, so dropping that
    // space would run two words together.
    return QStringLiteral(
        "Opis lokalizacji, mający na celu uszczegółowienie lokalizacji.\n"
        "Może to być np:\n"
        "dzielnica, domy prywatne, firmy,\n"
        "wschód, zachód, północ, południe,\n"
        "lub dowolny inny podział, który spowoduje, że nazwa lokalizacji z opisem będzie stanowić "
        "wartość unikalną.");
}

QString AppLocalizationsPl::location_parent() const {
    return QStringLiteral("Lokalizacja nadrzędna");
}

QString AppLocalizationsPl::location_icon() const {
    return QStringLiteral("Ikona lokalizacji");
}

QString AppLocalizationsPl::location_icon_hint() const {
    // Split after "typu " with the space kept at the end of the first literal, so the joined text
    // reads correctly; the hint asks for raw SVG text, not a file path.
    return QStringLiteral(
        "Zawartość tekstowa pliku SVG, koniecznie wyczyszczonego za pomocą narzędzia typu "
        "SvgCleaner.");
}

QString AppLocalizationsPl::location_icon_error() const {
    // Ends with '!', in the same style as the other editing errors.
    return QStringLiteral("Błędne dane SVG!");
}

QString AppLocalizationsPl::location_icon_preview() const {
    return QStringLiteral("Podgląd ikony");
}

// Location bags and terms editing

QString AppLocalizationsPl::add_bag_fraction_dialog_title() const {
    return QStringLiteral("Dodawanie worka do lokalizacji");
}

QString AppLocalizationsPl::edit_bag_fraction_dialog_title() const {
    return QStringLiteral("Edycja worka w lokalzacji");
}

QString AppLocalizationsPl::allowed_fractions() const {
    // Both fraction headings end with a colon.
    return QStringLiteral("Dozwolone frakcje:");
}

QString AppLocalizationsPl::disallowed_fractions() const {
    return QStringLiteral("Niedozwolone frakcje:");
}

QString AppLocalizationsPl::bag_selection_title() const {
    return QStringLiteral("Zaznacz worki");
}

QString AppLocalizationsPl::bag_selection_error() const {
    return QStringLiteral("Nie wybrano worka!");
}

QString AppLocalizationsPl::save_terms() const {
    // Caption for saving the terms; like every method in this file, it returns a fixed literal.
    return QStringLiteral("Zapisz terminy");
}
