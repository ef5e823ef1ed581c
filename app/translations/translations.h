// AppLocalizations: the application's message catalogue, every text that the application shows
// in English or Polish. One accessor per catalogue key, named exactly as the key (`login_title`),
// plus `version`, which takes the version number. Texts are returned exactly as shown, with real
// line breaks where a text has more than one line; none is empty.
//
// The editions (AppLocalizationsEn, AppLocalizationsPl) are immutable singletons that live for the
// whole program: a reference to one may be kept (the state machine and the repository facade do)
// and shared freely.
//
// Only the language of a locale chooses the edition; region and script are ignored. Withdrawn
// language codes are replaced by QLocale itself when it parses a name ("iw" is read as Hebrew,
// "in" as Indonesian, "no" as Norwegian Bokmål), so they need no handling here.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "jux_common/translations/unsupported_locale_error.h"

class AppLocalizationsDelegate;

class AppLocalizations {
  public:
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // General
    virtual QString ok() const = 0;
    virtual QString cancel() const = 0;
    virtual QString modify() const = 0;
    virtual QString filter() const = 0;
    virtual QString progress_loading() const = 0;
    virtual QString progress_preparing() const = 0;
    virtual QString progress_saving() const = 0;
    virtual QString network_error() const = 0;
    virtual QString server_response_error() const = 0;

    // Start-up and synchronisation
    // The version line of the start-up screen: the label, a line break, then `number`.
    virtual QString version(const QString& number) const = 0;
    virtual QString synchronization_title() const = 0;

    // Login, registration and privacy policy
    virtual QString login_title() const = 0;
    virtual QString login_email() const = 0;
    virtual QString login_email_hint() const = 0;
    virtual QString login_email_enter() const = 0;
    virtual QString login_email_error() const = 0;
    virtual QString login_password() const = 0;
    virtual QString login_password_hint() const = 0;
    virtual QString login_password_enter() const = 0;
    virtual QString login_password_error() const = 0;
    virtual QString login_button_title() const = 0;
    virtual QString login_button_progress() const = 0;
    virtual QString registration_title() const = 0;
    virtual QString registration_user_name() const = 0;
    virtual QString registration_user_name_hint() const = 0;
    virtual QString registration_user_name_enter() const = 0;
    virtual QString registration_user_name_error() const = 0;
    virtual QString registration_button_title() const = 0;
    virtual QString registration_button_progress() const = 0;
    virtual QString policy_title() const = 0;

    // Main screen and term status
    virtual QString next_title() const = 0;
    virtual QString prev_title() const = 0;
    virtual QString menu_how_to_segregate() const = 0;
    virtual QString menu_settings() const = 0;
    virtual QString menu_admin_tools() const = 0;
    virtual QString logoff() const = 0;
    virtual QString logoff_confirm() const = 0;
    virtual QString tap_to_change() const = 0;
    virtual QString tap_to_see_details() const = 0;
    virtual QString take_out_trash() const = 0;
    virtual QString good_job() const = 0;
    // Ends with the build's support e-mail address and a full stop.
    virtual QString no_schedule() const = 0;

    // Account, password and notification settings
    virtual QString delete_account() const = 0;
    virtual QString delete_account_confirm() const = 0;
    virtual QString delete_account_in_progress() const = 0;
    virtual QString change_password_label() const = 0;
    virtual QString old_password() const = 0;
    virtual QString new_password() const = 0;
    virtual QString new_password_confirm() const = 0;
    virtual QString password_confirm_error() const = 0;
    virtual QString password_incorrect() const = 0;
    virtual QString days_before() const = 0;
    virtual QString days_before_hint() const = 0;
    virtual QString hour() const = 0;
    virtual QString hour_hint() const = 0;
    virtual QString hour_error() const = 0;

    // Bag list
    virtual QString bag_list_title() const = 0;
    virtual QString bags_count_dialog_title() const = 0;
    virtual QString bags_count_dialog_label() const = 0;
    virtual QString bags_count_error() const = 0;

    // Administration menu and users
    virtual QString menu_edit_bags() const = 0;
    virtual QString menu_edit_fractions() const = 0;
    virtual QString menu_edit_locations() const = 0;
    virtual QString menu_edit_users() const = 0;
    virtual QString menu_edit_terms() const = 0;
    virtual QString users_title() const = 0;
    virtual QString user_label() const = 0;
    virtual QString user_email() const = 0;
    virtual QString user_location() const = 0;
    virtual QString user_days_before() const = 0;
    virtual QString user_hour() const = 0;
    virtual QString user_lock() const = 0;
    virtual QString user_unlock() const = 0;
    virtual QString user_make_admin() const = 0;
    virtual QString user_demote() const = 0;

    // Bags and fractions editing
    virtual QString add_bag() const = 0;
    virtual QString new_bag_dialog_title() const = 0;
    virtual QString edit_bag_dialog_title() const = 0;
    virtual QString bag_name() const = 0;
    virtual QString bag_name_hint() const = 0;
    virtual QString bag_name_error() const = 0;
    virtual QString bag_description() const = 0;
    virtual QString bag_description_hint() const = 0;
    virtual QString bag_description_error() const = 0;
    virtual QString bag_color() const = 0;
    virtual QString bag_color_hint() const = 0;
    virtual QString bag_color_error() const = 0;
    virtual QString bag_order() const = 0;
    virtual QString bag_order_hint() const = 0;
    virtual QString bag_order_error() const = 0;
    virtual QString fractions_title() const = 0;
    virtual QString add_fraction() const = 0;
    virtual QString new_fraction_dialog_title() const = 0;
    virtual QString edit_fraction_dialog_title() const = 0;
    virtual QString fraction_name() const = 0;
    virtual QString fraction_name_hint() const = 0;
    virtual QString fraction_name_error() const = 0;
    virtual QString fraction_description() const = 0;
    virtual QString fraction_description_hint() const = 0;

    // Locations editing
    virtual QString edit_locations_title() const = 0;
    virtual QString add_location() const = 0;
    virtual QString new_location_dialog_title() const = 0;
    virtual QString edit_location_dialog_title() const = 0;
    virtual QString location_root() const = 0;
    virtual QString location_name() const = 0;
    virtual QString location_name_hint() const = 0;
    virtual QString location_name_error() const = 0;
    virtual QString location_description() const = 0;
    virtual QString location_description_hint() const = 0;
    virtual QString location_parent() const = 0;
    virtual QString location_icon() const = 0;
    virtual QString location_icon_hint() const = 0;
    virtual QString location_icon_error() const = 0;
    virtual QString location_icon_preview() const = 0;

    // Location bags and terms editing
    virtual QString add_bag_fraction_dialog_title() const = 0;
    virtual QString edit_bag_fraction_dialog_title() const = 0;
    virtual QString allowed_fractions() const = 0;
    virtual QString disallowed_fractions() const = 0;
    virtual QString bag_selection_title() const = 0;
    virtual QString bag_selection_error() const = 0;
    virtual QString save_terms() const = 0;

    // The edition in force for a place whose locale is `locale` (by default the application's
    // default locale): Polish for any Polish locale, English for every other language, as the
    // toolkit falls back to English. Never raises.
    static const AppLocalizations& of(const QLocale& locale = QLocale());

    // The loader that the application shell registers with the toolkit.
    static const AppLocalizationsDelegate& delegate();

    // English, then Polish. The first one is the fallback of every choice.
    static const QList<QLocale>& supportedLocales();

  protected:
    AppLocalizations() = default;
};

// The catalogue's loader. Stateless; every instance behaves the same.
class AppLocalizationsDelegate {
  public:
    // True when the locale's language is English or Polish (region and script ignored).
    bool isSupported(const QLocale& locale) const;
    // lookupAppLocalizations(locale), at once.
    const AppLocalizations& load(const QLocale& locale) const;
    // Always false: the editions never change.
    bool shouldReload(const AppLocalizationsDelegate& old) const;
};

// The edition for the locale's language alone: English or Polish. Any other language raises
// UnsupportedLocaleError (jux_common/translations/unsupported_locale_error.h), whose what() begins
// "AppLocalizations.delegate failed to load unsupported locale \"<QLocale::name()>\"" (e.g.
// "de_DE") and goes on with a sentence naming the catalogue's generation as the likely fault.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

// The locale the toolkit chooses for the system's preferred languages (QLocale::uiLanguages(),
// most preferred first): the first supported locale whose language matches a preferred language,
// English when none does. The result is always supported by AppLocalizations::delegate().
QLocale resolve(const QStringList& preferredLanguages);
