/*
 * Fills WalkerType by one 17-entry descriptor table along two paths. initWithAttribute hands a
 * server dictionary to CommonTools. walkerTypeWithDict and initWithDict read a stored row, setting
 * each property straight from the row's column of the same name, except that id comes from the
 * "typeId" column.
 */
#include "app/model/WalkerType.h"

#include "app/model/CommonTools.h"

namespace {
// The table keeps the id in a column of its own name.
constexpr std::string_view kRowIdColumn = "typeId";
// This is the one property whose row column has a different name.
constexpr std::string_view kIdProperty = "id";
}  // namespace

std::span<const PropertyDescriptor> WalkerType::properties() {
  using enum PropertyKind;
  // The prices, size and weight are declared Text, while the counts, flags and ids are Number.
  static constexpr PropertyDescriptor kTable[] = {
      property<&WalkerType::base_miles>("base_miles", Number),
      property<&WalkerType::base_price>("base_price", Text),
      property<&WalkerType::created_at>("created_at", Text),
      property<&WalkerType::free_loading_minute>("free_loading_minute", Number),
      property<&WalkerType::icon>("icon", Text),
      property<&WalkerType::id>("id", Number),
      property<&WalkerType::is_default>("is_default", Number),
      property<&WalkerType::loading_time_unit>("loading_time_unit", Number),
      property<&WalkerType::locale_id>("locale_id", Number),
      property<&WalkerType::name>("name", Text),
      property<&WalkerType::price_per_kilometer>("price_per_kilometer", Text),
      property<&WalkerType::price_per_loading_time_unit>("price_per_loading_time_unit", Text),
      property<&WalkerType::price_per_minute>("price_per_minute", Text),
      property<&WalkerType::priority>("priority", Number),
      property<&WalkerType::updated_at>("updated_at", Text),
      property<&WalkerType::size>("size", Text),
      property<&WalkerType::weight>("weight", Text),
  };
  return kTable;
}

void WalkerType::initWithAttribute(const platform::Dictionary& attributes) {
  CommonTools::initWithAttribute(attributes, *this);
}

std::shared_ptr<WalkerType> WalkerType::walkerTypeWithDict(const platform::Dictionary& row) {
  auto type = std::make_shared<WalkerType>();
  // This makes a new WalkerType and fills it from the row's columns.
  type->initWithDict(row);
  return type;
}

void WalkerType::initWithDict(const platform::Dictionary& row) {
  // Stored unchanged, unlike the server mapping: a row's texts stay texts.
  for (const PropertyDescriptor& property : properties()) {
    // The setter is called for every property in the table. A row {"typeId": 3, "name": "Van"}
    // sets id to 3 and name to "Van".
    property.set(*this, row[property.name == kIdProperty ? kRowIdColumn : property.name]);
  }
}
