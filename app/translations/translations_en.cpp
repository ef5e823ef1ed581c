/*
 * Supplies the English wording for the app's labels, hints, validation messages, dialog titles and
 * progress captions, with one const method per message. Each method builds its QString from a
 * literal through QStringLiteral, so the text is laid out at compile time. Apart from version and
 * no_schedule, which append a run-time value, no call does any formatting. The shared object is
 * reached through instance(). Because no method reads member state, the methods can be called in
 * any order by any holder of that reference.
 */
#include "app/translations/translations_en.h"

#include <varn/build_settings.h>

// Returns the single English object kept in a function-local static. C++ builds it on the first
// call and initialises it only once, even if several threads make that first call together. The
// returned reference stays valid until static objects are destroyed at program exit.
const AppLocalizationsEn& AppLocalizationsEn::instance() {
    // The object is const, so only const methods can be called through the returned reference;
    // this is why each text method here is declared const.
    static const AppLocalizationsEn edition;
    return edition;
}

// General

QString AppLocalizationsEn::ok() const {
    // Each call returns a fresh QString that points at the read-only storage QStringLiteral builds
    // for the literal, so no text is copied onto the heap per call.
    return QStringLiteral("OK");
}

QString AppLocalizationsEn::cancel() const {
    return QStringLiteral("Cancel");
}

QString AppLocalizationsEn::modify() const {
    return QStringLiteral("Modify");
}

QString AppLocalizationsEn::filter() const {
    return QStringLiteral("Filter");
}

QString AppLocalizationsEn::progress_loading() const {
    // The three progress captions are written in capitals with a trailing ellipsis directly in the
    // literal; nothing upper-cases them at run time.
    return QStringLiteral("LOADING...");
}

QString AppLocalizationsEn::progress_preparing() const {
    return QStringLiteral("PREPARING...");
}

QString AppLocalizationsEn::progress_saving() const {
    return QStringLiteral("SAVING...");
}

QString AppLocalizationsEn::network_error() const {
    // Both error texts are plain sentences ending in an exclamation mark and carry no detail such
    // as a status code or a reason.
    return QStringLiteral("Network connection error!");
}

QString AppLocalizationsEn::server_response_error() const {
    return QStringLiteral("The server responded incorrectly!");
}

// Start-up and synchronisation

QString AppLocalizationsEn::version(const QString& number) const {
    // Joins the label and the caller's number with a newline so they sit on two lines. For number
    // "1.4.2" the result is "App version\n1.4.2". The number is appended as given, with no
    // trimming or check, so an empty number leaves the label followed by a bare line break.
    return QStringLiteral("App version\n") + number;
}

QString AppLocalizationsEn::synchronization_title() const {
    // Written in capitals in the literal, like the progress captions.
    return QStringLiteral("DATA UPDATE");
}

// Login, registration and privacy policy

QString AppLocalizationsEn::login_title() const {
    return QStringLiteral("Login");
}

QString AppLocalizationsEn::login_email() const {
    return QStringLiteral("Email address");
}

QString AppLocalizationsEn::login_email_hint() const {
    // Describes what the field holds. login_email_enter below covers a badly formed address and
    // login_email_error an empty one; all three are separate literals.
    return QStringLiteral("The email address associated with your account.");
}

QString AppLocalizationsEn::login_email_enter() const {
    return QStringLiteral("Please enter a valid email address.");
}

QString AppLocalizationsEn::login_email_error() const {
    // The sentence "The field cannot be empty." is repeated as its own literal in
    // login_password_error and registration_user_name_error, so a change of wording must be made
    // in all three places.
    return QStringLiteral("The field cannot be empty.");
}

QString AppLocalizationsEn::login_password() const {
    return QStringLiteral("Password");
}

QString AppLocalizationsEn::login_password_hint() const {
    return QStringLiteral("The password for your registered account.");
}

QString AppLocalizationsEn::login_password_enter() const {
    // Says only that the password is too short and gives no minimum length, so this text need not
    // change if the length rule does.
    return QStringLiteral("The password is too short.");
}

QString AppLocalizationsEn::login_password_error() const {
    return QStringLiteral("The field cannot be empty.");
}

QString AppLocalizationsEn::login_button_title() const {
    return QStringLiteral("Log in");
}

QString AppLocalizationsEn::login_button_progress() const {
    // Ends in an ellipsis like the other in-progress captions, while login_button_title above has
    // none.
    return QStringLiteral("Logging in...");
}

QString AppLocalizationsEn::registration_title() const {
    return QStringLiteral("Registration");
}

QString AppLocalizationsEn::registration_user_name() const {
    return QStringLiteral("Username");
}

QString AppLocalizationsEn::registration_user_name_hint() const {
    return QStringLiteral("The username displayed in the app.");
}

QString AppLocalizationsEn::registration_user_name_enter() const {
    // The minimum of 3 characters exists only in this text; if the accepted length changes, the
    // number here has to be edited by hand to match.
    return QStringLiteral("The username must have at least 3 characters.");
}

QString AppLocalizationsEn::registration_user_name_error() const {
    return QStringLiteral("The field cannot be empty.");
}

QString AppLocalizationsEn::registration_button_title() const {
    return QStringLiteral("Register account");
}

QString AppLocalizationsEn::registration_button_progress() const {
    return QStringLiteral("Registering...");
}

QString AppLocalizationsEn::policy_title() const {
    return QStringLiteral("Privacy policy");
}

// Main screen and term status

QString AppLocalizationsEn::next_title() const {
    // next_title and prev_title are fixed titles with no count or date inserted.
    return QStringLiteral("Next terms");
}

QString AppLocalizationsEn::prev_title() const {
    return QStringLiteral("Previous terms");
}

QString AppLocalizationsEn::menu_how_to_segregate() const {
    return QStringLiteral("How to segregate");
}

QString AppLocalizationsEn::menu_settings() const {
    return QStringLiteral("Settings");
}

QString AppLocalizationsEn::menu_admin_tools() const {
    return QStringLiteral("Administrative tools");
}

QString AppLocalizationsEn::logoff() const {
    return QStringLiteral("Log out");
}

QString AppLocalizationsEn::logoff_confirm() const {
    return QStringLiteral("Are you sure you want to log out?");
}

QString AppLocalizationsEn::tap_to_change() const {
    // Both tap hints carry their own parentheses inside the literal, so text placed before them
    // needs no brackets added.
    return QStringLiteral("(tap to change)");
}

QString AppLocalizationsEn::tap_to_see_details() const {
    return QStringLiteral("(tap to see details)");
}

QString AppLocalizationsEn::take_out_trash() const {
    return QStringLiteral("Take out the trash");
}

QString AppLocalizationsEn::good_job() const {
    return QStringLiteral("Good job");
}

QString AppLocalizationsEn::no_schedule() const {
    // Assembled at run time from three parts: the fixed three-line message, the support address
    // from build settings, and a closing full stop appended as a single UTF-16 character. The
    // compiler joins the adjacent literals into one string, with "\n" giving the line breaks.
    // QString::fromUtf8 decodes the address, so the message follows whatever address the build
    // supplies without this file changing.
    return QStringLiteral(
               "No schedule!\n"
               "Try enabling data transmission to download the schedule from the internet.\n"
               "If this does not help, report the issue by sending an email to: ") +
           QString::fromUtf8(varn::build::kSupportEmail) + u'.';
}

// Account, password and notification settings

QString AppLocalizationsEn::delete_account() const {
    return QStringLiteral("Delete account");
}

QString AppLocalizationsEn::delete_account_confirm() const {
    // One question covering both the account and all of its data, with no line break.
    return QStringLiteral("Are you sure you want to delete your account and all associated data?");
}

QString AppLocalizationsEn::delete_account_in_progress() const {
    // Contains no line break, so the caption is laid out as a single line.
    return QStringLiteral("Deleting account");
}

QString AppLocalizationsEn::change_password_label() const {
    return QStringLiteral("Change password");
}

QString AppLocalizationsEn::old_password() const {
    return QStringLiteral("Current password");
}

QString AppLocalizationsEn::new_password() const {
    return QStringLiteral("New password");
}

QString AppLocalizationsEn::new_password_confirm() const {
    return QStringLiteral("Confirm new password");
}

QString AppLocalizationsEn::password_confirm_error() const {
    return QStringLiteral("Password confirmation error");
}

QString AppLocalizationsEn::password_incorrect() const {
    return QStringLiteral("Incorrect password");
}

QString AppLocalizationsEn::days_before() const {
    return QStringLiteral("Number of days");
}

QString AppLocalizationsEn::days_before_hint() const {
    // Refers to whole days before the collection date; the number itself goes in the field
    // labelled by days_before.
    return QStringLiteral("The number of days before the collection date for the notification.");
}

QString AppLocalizationsEn::hour() const {
    return QStringLiteral("Hour");
}

QString AppLocalizationsEn::hour_hint() const {
    // The allowed range 6-22 appears only in this text, so the hint must be edited by hand if the
    // accepted hours change. "Without minutes" tells the user that only a whole hour is entered.
    return QStringLiteral(
        "The hour (without minutes) when the notification should appear. Allowed range is 6-22.");
}

QString AppLocalizationsEn::hour_error() const {
    return QStringLiteral("Invalid hour");
}

// Bag list

QString AppLocalizationsEn::bag_list_title() const {
    return QStringLiteral("Bag list");
}

QString AppLocalizationsEn::bags_count_dialog_title() const {
    return QStringLiteral("Enter the number of bags");
}

QString AppLocalizationsEn::bags_count_dialog_label() const {
    return QStringLiteral("Number of bags");
}

QString AppLocalizationsEn::bags_count_error() const {
    // A fixed failure sentence with no reason attached.
    return QStringLiteral("The number of bags cannot be updated.");
}

// Administration menu and users

QString AppLocalizationsEn::menu_edit_bags() const {
    return QStringLiteral("Bags");
}

QString AppLocalizationsEn::menu_edit_fractions() const {
    return QStringLiteral("Fractions");
}

QString AppLocalizationsEn::menu_edit_locations() const {
    return QStringLiteral("Locations");
}

QString AppLocalizationsEn::menu_edit_users() const {
    // The menu_edit_* captions are short nouns. menu_edit_locations has the same wording as
    // edit_locations_title further down, but each is its own literal.
    return QStringLiteral("Users");
}

QString AppLocalizationsEn::menu_edit_terms() const {
    return QStringLiteral("Terms");
}

QString AppLocalizationsEn::users_title() const {
    return QStringLiteral("User list");
}

QString AppLocalizationsEn::user_label() const {
    // The user_* field labels end with their own colon, so a value placed after them needs no
    // extra punctuation.
    return QStringLiteral("User:");
}

QString AppLocalizationsEn::user_email() const {
    return QStringLiteral("Email:");
}

QString AppLocalizationsEn::user_location() const {
    return QStringLiteral("Location:");
}

QString AppLocalizationsEn::user_days_before() const {
    return QStringLiteral("Days before:");
}

QString AppLocalizationsEn::user_hour() const {
    return QStringLiteral("Hour:");
}

QString AppLocalizationsEn::user_lock() const {
    // Lock and Unlock form an opposite pair of action captions, as do Make admin and Demote below.
    return QStringLiteral("Lock");
}

QString AppLocalizationsEn::user_unlock() const {
    return QStringLiteral("Unlock");
}

QString AppLocalizationsEn::user_make_admin() const {
    return QStringLiteral("Make admin");
}

QString AppLocalizationsEn::user_demote() const {
    return QStringLiteral("Demote");
}

// Bags and fractions editing

QString AppLocalizationsEn::add_bag() const {
    return QStringLiteral("Add bag");
}

QString AppLocalizationsEn::new_bag_dialog_title() const {
    return QStringLiteral("New bag");
}

QString AppLocalizationsEn::edit_bag_dialog_title() const {
    return QStringLiteral("Edit bag");
}

QString AppLocalizationsEn::bag_name() const {
    return QStringLiteral("Bag name");
}

QString AppLocalizationsEn::bag_name_hint() const {
    return QStringLiteral("The name of the bag visible in the list of available bags.");
}

QString AppLocalizationsEn::bag_name_error() const {
    // The bag, fraction and location field errors end with '!', while the login and registration
    // ones end with '.'. Each is a separate literal, so matching their style means editing each
    // one.
    return QStringLiteral("The field cannot be empty!");
}

QString AppLocalizationsEn::bag_description() const {
    return QStringLiteral("Bag description");
}

QString AppLocalizationsEn::bag_description_hint() const {
    return QStringLiteral("Additional details describing the bag in more detail.");
}

QString AppLocalizationsEn::bag_description_error() const {
    return QStringLiteral("The field cannot be empty!");
}

QString AppLocalizationsEn::bag_color() const {
    return QStringLiteral("Bag color");
}

QString AppLocalizationsEn::bag_color_hint() const {
    return QStringLiteral("The color corresponding to the type of segregated waste.");
}

QString AppLocalizationsEn::bag_color_error() const {
    return QStringLiteral("The field cannot be empty!");
}

QString AppLocalizationsEn::bag_order() const {
    return QStringLiteral("Bag order");
}

QString AppLocalizationsEn::bag_order_hint() const {
    // Refers to the bag's position in the list of bags, not to a number of bags.
    return QStringLiteral("The order in which the bag will be placed on the list of bags.");
}

QString AppLocalizationsEn::bag_order_error() const {
    return QStringLiteral("The field cannot be empty!");
}

QString AppLocalizationsEn::fractions_title() const {
    return QStringLiteral("Waste fractions list");
}

QString AppLocalizationsEn::add_fraction() const {
    return QStringLiteral("Add fraction");
}

QString AppLocalizationsEn::new_fraction_dialog_title() const {
    return QStringLiteral("New fraction");
}

QString AppLocalizationsEn::edit_fraction_dialog_title() const {
    return QStringLiteral("Edit fraction");
}

QString AppLocalizationsEn::fraction_name() const {
    return QStringLiteral("Fraction name");
}

QString AppLocalizationsEn::fraction_name_hint() const {
    return QStringLiteral("The name of the fraction visible in the list of available fractions.");
}

QString AppLocalizationsEn::fraction_name_error() const {
    return QStringLiteral("The field cannot be empty!");
}

QString AppLocalizationsEn::fraction_description() const {
    return QStringLiteral("Fraction description");
}

QString AppLocalizationsEn::fraction_description_hint() const {
    return QStringLiteral("Additional details describing the fraction.");
}

// Locations editing

QString AppLocalizationsEn::edit_locations_title() const {
    return QStringLiteral("Locations");
}

QString AppLocalizationsEn::add_location() const {
    return QStringLiteral("Add location");
}

QString AppLocalizationsEn::new_location_dialog_title() const {
    return QStringLiteral("New location");
}

QString AppLocalizationsEn::edit_location_dialog_title() const {
    return QStringLiteral("Edit location");
}

QString AppLocalizationsEn::location_root() const {
    // A one-word caption, separate from the longer location_name label that follows.
    return QStringLiteral("Location");
}

QString AppLocalizationsEn::location_name() const {
    return QStringLiteral("Location name");
}

QString AppLocalizationsEn::location_name_hint() const {
    // Five lines are joined from adjacent literals with "\n" breaks. The example place names keep
    // their diacritics, which QStringLiteral turns into UTF-16 at compile time, so the compiler
    // must read the file as UTF-8 for them to come out right.
    return QStringLiteral(
        "The name of the location visible in the list of available locations.\n"
        "This can be an intermediate location, e.g.,\n"
        "Rzeszów County, Świlcza Municipality,\n"
        "or a direct one, e.g.,\n"
        "Rzeszów, Świlcza.");
}

QString AppLocalizationsEn::location_name_error() const {
    return QStringLiteral("The field cannot be empty!");
}

QString AppLocalizationsEn::location_description() const {
    return QStringLiteral("Location description");
}

QString AppLocalizationsEn::location_description_hint() const {
    // Also five lines. The last one states that a name together with its description should be
    // unique; here that is only guidance text.
    return QStringLiteral(
        "A description of the location to provide more detail.\n"
        "Examples:\n"
        "district, private houses, companies,\n"
        "east, west, north, south,\n"
        "or any other division making the name with description unique.");
}

QString AppLocalizationsEn::location_parent() const {
    return QStringLiteral("Parent location");
}

QString AppLocalizationsEn::location_icon() const {
    return QStringLiteral("Location icon");
}

QString AppLocalizationsEn::location_icon_hint() const {
    // Asks for the raw text of an SVG file rather than a path or a file name.
    return QStringLiteral("The text content of an SVG file, cleaned with a tool like SvgCleaner.");
}

QString AppLocalizationsEn::location_icon_error() const {
    return QStringLiteral("Invalid SVG data!");
}

QString AppLocalizationsEn::location_icon_preview() const {
    return QStringLiteral("Icon preview");
}

// Location bags and terms editing

QString AppLocalizationsEn::add_bag_fraction_dialog_title() const {
    return QStringLiteral("Add bag to location");
}

QString AppLocalizationsEn::edit_bag_fraction_dialog_title() const {
    return QStringLiteral("Editing the bag in the location");
}

QString AppLocalizationsEn::allowed_fractions() const {
    // Both fraction headings end with a colon, so the list that follows them needs no extra
    // punctuation.
    return QStringLiteral("Allowed fractions:");
}

QString AppLocalizationsEn::disallowed_fractions() const {
    return QStringLiteral("Disallowed fractions:");
}

QString AppLocalizationsEn::bag_selection_title() const {
    return QStringLiteral("Select bags");
}

QString AppLocalizationsEn::bag_selection_error() const {
    // Ends with '!', in the same style as the editing field errors above.
    return QStringLiteral("No bag selected!");
}

QString AppLocalizationsEn::save_terms() const {
    // Caption for saving the terms; like the rest of the file, it is a fixed literal with no count
    // inserted.
    return QStringLiteral("Save terms");
}
