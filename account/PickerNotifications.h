// PickerNotifications: the notifications by which the city picker, the car-type list and the
// upload page tell the profile what the driver chose, with their user-info keys. All are posted
// on the default centre without an object.
//
//   NotificationCenter::defaultCenter().post(kNotificationCarModelDidSelect, {},
//                                            {{kCarModelDidSelectInfoKey, walkerType}});
#pragma once

// The location row's button was tapped; no user info.
inline constexpr const char* kNotificationCityPickerDidClick = "kNotificationCityPickerDidClick";
// A city was chosen: the VLProfileCityEntity, whose city is the chosen Locales.
inline constexpr const char* kNotificationCityPickerDidSelect = "kNotificationCityPickerDidSelect";
inline constexpr const char* kCityPickerDidSelectInfoKey = "kCityPickerDidSelectInfoKey";
// A car type was chosen: the WalkerType.
inline constexpr const char* kNotificationCarModelDidSelect = "kNotificationCarModelDidSelect";
inline constexpr const char* kCarModelDidSelectInfoKey = "kCarModelDidSelectInfoKey";
// A photo was uploaded: its public address (text).
inline constexpr const char* kNotificationImagePickerDidUpload =
    "kNotificationImagePickerDidUpload";
inline constexpr const char* kPickerDidUploadInfoKey = "kPickerDidUploadInfoKey";
