// ProfileRoutes: the stand-in server's side of the driver's profile.
//
// "/walker/update-profile" (a signed-in driver's, "4003" otherwise) keeps the profile's fields in
// the driver's record: "type" and "locale_id" (as numbers), "name", "email",
// "car_type_description", "identify_card_number", "car_num" and the photo addresses "portrait",
// "id_card_front", "id_card_back", "driver_num_pic" and "license_pic". The phone and password it
// carries are the login's and change nothing; approval is the server's own business.
//
// The server's own paths, for a scenario or a person:
//   "/standin/approve" {"phone"}: approves the driver ("is_approved" 1) for his next login.
//   "/standin/expect-profile" {"phone", any profile fields, "photos": "uploaded" or "shown"}: 200
//   with the record when every field given matches it and, with "photos", each of the five photo
//   addresses names an upload that the storage keeps ("shown": and has served since, as the
//   application fetches a photo to show it); 409 naming the first mismatch.
// Both answer 400 without a phone and 404 for a phone no driver has.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

void addProfileRoutes(Routes& routes);

}  // namespace standin
