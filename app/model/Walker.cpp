/*
 * Builds Walker's reflection table and forwards server mapping to CommonTools. The table holds 38
 * server keys, in the same order as the header's members. Each descriptor carries the key, its
 * declared kind and the generated setter and getter, and CommonTools reaches them through
 * descriptors().
 */
#include "app/model/Walker.h"

#include "app/model/CommonTools.h"

std::span<const PropertyDescriptor> Walker::properties() {
  using enum PropertyKind;
  // The Number entries (latitude, longitude, type, id, rating, is_active, is_approved,
  // is_available, locale_id, balance, walkerId) answer isNumeric() true, and their attributes read
  // T@"NSNumber",&,N,V_name. The rest are Text and read T@"NSString",&,N,V_name.
  static constexpr PropertyDescriptor kTable[] = {
      property<&Walker::latitude>("latitude", Number),
      property<&Walker::longitude>("longitude", Number),
      property<&Walker::type>("type", Number),
      property<&Walker::car_num>("car_num", Text),
      property<&Walker::current_address>("current_address", Text),
      property<&Walker::id>("id", Number),
      property<&Walker::name>("name", Text),
      property<&Walker::phone>("phone", Text),
      property<&Walker::portrait>("portrait", Text),
      property<&Walker::rating>("rating", Number),
      property<&Walker::address>("address", Text),
      property<&Walker::car_num_pic>("car_num_pic", Text),
      property<&Walker::car_pic>("car_pic", Text),
      property<&Walker::car_type_description>("car_type_description", Text),
      property<&Walker::created_at>("created_at", Text),
      property<&Walker::deleted_at>("deleted_at", Text),
      property<&Walker::device_token>("device_token", Text),
      property<&Walker::device_type>("device_type", Text),
      property<&Walker::driver_num>("driver_num", Text),
      property<&Walker::driver_num_pic>("driver_num_pic", Text),
      property<&Walker::email>("email", Text),
      property<&Walker::id_card_back>("id_card_back", Text),
      property<&Walker::id_card_front>("id_card_front", Text),
      property<&Walker::identify_card_number>("identify_card_number", Text),
      property<&Walker::is_active>("is_active", Number),
      property<&Walker::is_approved>("is_approved", Number),
      property<&Walker::is_available>("is_available", Number),
      property<&Walker::license_num>("license_num", Text),
      property<&Walker::license_pic>("license_pic", Text),
      property<&Walker::locale_id>("locale_id", Number),
      property<&Walker::login_by>("login_by", Text),
      property<&Walker::recommend_by>("recommend_by", Text),
      property<&Walker::token>("token", Text),
      property<&Walker::token_expiry>("token_expiry", Text),
      property<&Walker::updated_at>("updated_at", Text),
      property<&Walker::balance>("balance", Number),
      property<&Walker::walkerId>("walkerId", Number),
      property<&Walker::version>("version", Text),
  };
  // The span refers to static storage, so it stays valid after the call.
  return kTable;
}

void Walker::initWithAttribute(const platform::Dictionary& attributes) {
  // Passing *this lets CommonTools reach Walker's table through the virtual descriptors().
  CommonTools::initWithAttribute(attributes, *this);
}
