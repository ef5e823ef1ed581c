// AppLocalizationsPl: the Polish edition of the application catalogue, one immutable instance
// shared by everyone who reads it.
#pragma once

#include "app/translations/translations.h"

// Final, so no edition can derive from the Polish one and replace single strings. Every member
// here overrides a virtual of AppLocalizations and is const, so the one shared object can be read
// from anywhere without being changed.
class AppLocalizationsPl final : public AppLocalizations {
  public:
    // Gives out the shared object as a const reference. The constructor is private, so code
    // outside the class cannot create another one, and through this reference only the const
    // members below can be called.
    static const AppLocalizationsPl& instance();

    // General
    QString ok() const override;
    // Each override returns its text as a QString by value, so a caller that edits the result, for
    // example by replacing characters before showing it, changes only its own copy and never the
    // catalogue.
    QString cancel() const override;
    QString modify() const override;
    QString filter() const override;
    QString progress_loading() const override;
    QString progress_preparing() const override;
    QString progress_saving() const override;
    QString network_error() const override;
    QString server_response_error() const override;

    // Start-up and synchronisation
    QString version(const QString& number) const override;
    // version, just above, is the only member of this class that takes an argument, the number to
    // put into its text; all the others take none.
    QString synchronization_title() const override;

    // Login, registration and privacy policy
    QString login_title() const override;
    // The email and password texts here, and the user name texts of registration below, share the
    // suffixes _hint, _enter and _error, so a form can fetch the strings of each field by the same
    // pattern.
    QString login_email() const override;
    QString login_email_hint() const override;
    QString login_email_enter() const override;
    QString login_email_error() const override;
    QString login_password() const override;
    QString login_password_hint() const override;
    QString login_password_enter() const override;
    QString login_password_error() const override;
    // The button title and button progress texts come as one pair for login and one for
    // registration.
    QString login_button_title() const override;
    QString login_button_progress() const override;
    QString registration_title() const override;
    QString registration_user_name() const override;
    QString registration_user_name_hint() const override;
    QString registration_user_name_enter() const override;
    QString registration_user_name_error() const override;
    QString registration_button_title() const override;
    QString registration_button_progress() const override;
    QString policy_title() const override;

    // Main screen and term status
    QString next_title() const override;
    QString prev_title() const override;
    QString menu_how_to_segregate() const override;
    QString menu_settings() const override;
    QString menu_admin_tools() const override;
    QString logoff() const override;
    QString logoff_confirm() const override;
    QString tap_to_change() const override;
    QString tap_to_see_details() const override;
    QString take_out_trash() const override;
    QString good_job() const override;
    QString no_schedule() const override;

    // Account, password and notification settings
    QString delete_account() const override;
    QString delete_account_confirm() const override;
    QString delete_account_in_progress() const override;
    QString change_password_label() const override;
    QString old_password() const override;
    QString new_password() const override;
    QString new_password_confirm() const override;
    QString password_confirm_error() const override;
    QString password_incorrect() const override;
    // days_before and hour follow the same field pattern with a _hint each; only hour has an
    // _error text in this group.
    QString days_before() const override;
    QString days_before_hint() const override;
    QString hour() const override;
    QString hour_hint() const override;
    QString hour_error() const override;

    // Bag list
    QString bag_list_title() const override;
    QString bags_count_dialog_title() const override;
    QString bags_count_dialog_label() const override;
    QString bags_count_error() const override;

    // Administration menu and users
    QString menu_edit_bags() const override;
    QString menu_edit_fractions() const override;
    QString menu_edit_locations() const override;
    QString menu_edit_users() const override;
    QString menu_edit_terms() const override;
    QString users_title() const override;
    QString user_label() const override;
    QString user_email() const override;
    QString user_location() const override;
    QString user_days_before() const override;
    QString user_hour() const override;
    QString user_lock() const override;
    QString user_unlock() const override;
    QString user_make_admin() const override;
    QString user_demote() const override;

    // Bags and fractions editing
    QString add_bag() const override;
    // The bag, fraction and location dialogs each come with a new_ and an edit_ dialog title.
    QString new_bag_dialog_title() const override;
    QString edit_bag_dialog_title() const override;
    QString bag_name() const override;
    QString bag_name_hint() const override;
    QString bag_name_error() const override;
    QString bag_description() const override;
    QString bag_description_hint() const override;
    QString bag_description_error() const override;
    QString bag_color() const override;
    QString bag_color_hint() const override;
    QString bag_color_error() const override;
    QString bag_order() const override;
    QString bag_order_hint() const override;
    QString bag_order_error() const override;
    QString fractions_title() const override;
    QString add_fraction() const override;
    QString new_fraction_dialog_title() const override;
    QString edit_fraction_dialog_title() const override;
    QString fraction_name() const override;
    QString fraction_name_hint() const override;
    QString fraction_name_error() const override;
    QString fraction_description() const override;
    QString fraction_description_hint() const override;

    // Locations editing
    QString edit_locations_title() const override;
    QString add_location() const override;
    QString new_location_dialog_title() const override;
    QString edit_location_dialog_title() const override;
    QString location_root() const override;
    QString location_name() const override;
    QString location_name_hint() const override;
    QString location_name_error() const override;
    QString location_description() const override;
    QString location_description_hint() const override;
    QString location_parent() const override;
    QString location_icon() const override;
    QString location_icon_hint() const override;
    QString location_icon_error() const override;
    QString location_icon_preview() const override;

    // Location bags and terms editing
    QString add_bag_fraction_dialog_title() const override;
    QString edit_bag_fraction_dialog_title() const override;
    QString allowed_fractions() const override;
    QString disallowed_fractions() const override;
    QString bag_selection_title() const override;
    QString bag_selection_error() const override;
    QString save_terms() const override;

  private:
    // Private and defaulted, so objects come only from instance(). The class adds no data members;
    // all of its texts come from the overrides.
    AppLocalizationsPl() = default;
};
