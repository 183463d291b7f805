/*
 * Runs the profile form: text fields filled from user defaults, a portrait button, an approval
 * badge, and a two-column grid of four certificate slots inside a scroll view. Other screens
 * report their choices by notification (car model, city, uploaded image). The handlers store each
 * choice in user defaults and show it. An upload goes to the slot or portrait named by
 * current_image_picker_type_, which is set when the upload page opens. The done button reports the
 * first missing value, or else stores the text fields and sends the sixteen form fields, read from
 * user defaults, to "walker/update-profile" under a progress overlay.
 */
#include "account/VLProfileViewController.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

#include "account/CarTypeViewController.h"
#include "account/PickerNotifications.h"
#include "account/VLProfileCityEntity.h"
#include "account/VLProfileCityViewController.h"
#include "account/VLProfileCollectionViewCell.h"
#include "account/VLUploadImagePickerViewController.h"
#include "app/model/WalkerType.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"
#include "app/store/VLCityManager.h"
#include "app/ui/CRBoostCollection.h"
#include "app/ui/CRBoostString.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/LoadNib.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"

using platform::Notification;
using platform::UserDefaults;
using platform::Value;
using platform::services::ImageLoader;
using platform::services::ImageLoadOptions;
using platform::ui::Color;
using platform::ui::ControlState;
using platform::ui::ProgressHUD;

namespace {

// kGridSpacing serves at once as the grid's section inset, the space between its items and the
// space between its lines.
constexpr double kGridSpacing = 10;
constexpr double kBadgeCornerRadius = 5.0;
constexpr double kBadgePadding = 20;
constexpr double kDoneCornerRadius = 5.0;
constexpr double kDoneGap = 10;
constexpr double kContentBottomMargin = 20;
constexpr double kVeilAlpha = 0.4;
constexpr Color kBackground = Color::fromRGB(0xEEEEEE);
constexpr Color kApprovedGreen{50.0 / 255, 194.0 / 255, 11.0 / 255};

// One certificate slot: its type, its caption, the user-defaults key of its photo and what the
// form says while it has none.
struct CertificateSlot {
  std::int64_t type;
  const char* caption;
  const char* key;
  const char* missing;
};

// Each entry's position equals its type; fillForm and updateImageWithUrlString index kSlots and
// slots_ by that number together.
constexpr std::array<CertificateSlot, 4> kSlots{{
    {0, "上传身份证正面照", "id_card_front", "身份证正面照没上传！"},
    {1, "上传身份证背面照", "id_card_back", "身份证背面照没有上传！"},
    {2, "上传驾驶证照", "driver_num_pic", "驾照没有上传！"},
    {3, "上传行驶证照", "license_pic", "行车证没有上传！"},
}};
constexpr const char* kPortraitKey = "portrait";
constexpr const char* kPortraitMissing = "头像没有上传！";

// The fields of "walker/update-profile" in the order they are sent, each with the user-defaults
// key it is read from (none: the empty text).
struct FormField {
  const char* field;
  const char* key;
};

// "email" has no key, so it always goes as the empty text.
constexpr std::array<FormField, 16> kProfileForm{{
    {"walker_id", "walker_id"},
    {"token", "kAccessTokenKey"},
    {"type", "type"},
    {"name", "name"},
    {"email", nullptr},
    {"car_type_description", "car_type_description"},
    {"identify_card_number", "identify_card_number"},
    {"phone", "phoneNumber"},
    {"password", "password"},
    {"portrait", "portrait"},
    {"locale_id", "locale_id"},
    {"car_num", "car_num"},
    {"id_card_front", "id_card_front"},
    {"id_card_back", "id_card_back"},
    {"driver_num_pic", "driver_num_pic"},
    {"license_pic", "license_pic"},
}};
// Without these the request would speak for nobody: it is not sent.
constexpr std::array<const char*, 4> kRequiredKeys{"walker_id", "kAccessTokenKey", "phoneNumber",
                                                   "password"};

UserDefaults& defaults() {
  return UserDefaults::standard();
}

bool isRequired(const char* key) {
  // A null key (the email field) is never required.
  return key != nullptr && std::ranges::any_of(kRequiredKeys, [key](const char* required) {
           return std::string_view(required) == key;
         });
}

// The form of the request from what user defaults hold now; a required value that is missing
// leaves it incomplete, and it is not sent.
SessionForm profileForm() {
  SessionForm form;
  for (const FormField& entry : kProfileForm) {
    // Example: with no "name" stored, the field is sent as ""; with no "walker_id" stored, the nil
    // value is added as it is.
    const Value stored = entry.key != nullptr ? defaults().objectForKey(entry.key) : Value();
    form.add(entry.field, stored.isNil() && !isRequired(entry.key) ? Value("") : stored);
  }
  return form;
}

}  // namespace

std::shared_ptr<VLProfileViewController> VLProfileViewController::create() {
  // The constructor is private; the nib named kClassName supplies the outlets and actions declared
  // below.
  auto profile = std::shared_ptr<VLProfileViewController>(new VLProfileViewController());
  platform::ui::Nib::initWithNibName(*profile, kClassName);
  return profile;
}

// The names must match those in the nib exactly, including "btnDoneOnClck:".
void VLProfileViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("btnUserPhoto", btn_user_photo_);
  connections.outlet("lblStatus", lbl_status_);
  connections.outlet("txtUserName", txt_user_name_);
  connections.outlet("txtCardNum", txt_card_num_);
  connections.outlet("txtLicenseNum", txt_license_num_);
  connections.outlet("txtCity", txt_city_);
  connections.outlet("txtCarModels", txt_car_models_);
  connections.outlet("txtCarDescription", txt_car_description_);
  connections.outlet("btnDone", btn_done_);
  connections.outlet("scrollView", scroll_view_);
  connections.outlet("contentView", content_view_);
  connections.outlet("lblUpload", lbl_upload_);
  connections.action("btnUserPhotoOnClick:", &VLProfileViewController::btnUserPhotoOnClick);
  connections.action("btnCityOnClick:", &VLProfileViewController::btnCityOnClick);
  connections.action("btnCarModelsOnClick:", &VLProfileViewController::btnCarModelsOnClick);
  connections.action("btnDoneOnClck:", &VLProfileViewController::btnDoneOnClck);
}

// ---- Loading

void VLProfileViewController::viewDidLoad() {
  setTitle(kTitle);
  view()->setBackgroundColor(kBackground);
  // layOutForm creates grid_ and sets the content size that showApproval, called from fillForm,
  // later reads for its veil.
  layOutForm();
  observers_.push_back(
      observe(kNotificationCarModelDidSelect, &VLProfileViewController::onCarModelSelected));
  observers_.push_back(
      observe(kNotificationImagePickerDidUpload, &VLProfileViewController::onImageUploaded));
  // buildSlots has to run before fillForm, which writes the stored photo addresses into slots_ by
  // index.
  buildSlots();
  fillForm();
  observers_.push_back(
      observe(kNotificationCityPickerDidSelect, &VLProfileViewController::onCitySelected));
}

void VLProfileViewController::layOutForm() {
  const auto scroll = scroll_view_.lock();
  const auto done = btn_done_.lock();
  // Without the scroll view or the done button, nothing is laid out and grid_ stays null;
  // updateImageWithUrlString checks grid_ before reloading it.
  if (!scroll || !done) return;
  const double width = view()->bounds().width();
  scroll->setDelegate(platform::weakFrom(*this));
  scroll->setShowsVerticalScrollIndicator(false);
  makeGrid(width);

  const auto photo = btn_user_photo_.lock();
  // Half the button's height as radius makes the portrait button round.
  CRBoost::view::setCornerRadius(photo, CRBoost::view::height(photo) * 0.5);
  CRBoost::view::setCornerRadius(lbl_status_.lock(), kBadgeCornerRadius);
  CRBoost::view::setCornerRadius(done, kDoneCornerRadius);
  CRBoost::view::setY(done, CRBoost::view::topY(grid_) + kDoneGap);

  // An approved profile hides the done button and ends the scroll content at the button's middle;
  // showApproval then lays a veil over that content.
  if (defaults().integerForKey("is_approved") == 1) {
    scroll->setContentSize({width, done->frame().midY()});
    done->setHidden(true);
  } else {
    scroll->setContentSize({width, CRBoost::view::topY(done) + kContentBottomMargin});
  }
}

void VLProfileViewController::makeGrid(double width) {
  auto layout = platform::ui::CollectionViewFlowLayout::create();
  layout->setMinimumInteritemSpacing(kGridSpacing);
  layout->setMinimumLineSpacing(kGridSpacing);
  layout->setSectionInset({kGridSpacing, kGridSpacing, kGridSpacing, kGridSpacing});
  // Example: a width of 320 gives side = (320 - 20 - 10) * 0.5 = 145, which makes two columns of
  // 145 with 10 at each edge and 10 between them.
  const double side = (width - 2 * kGridSpacing - kGridSpacing) * 0.5;
  layout->setItemSize({side, side});

  const double top = CRBoost::view::topY(content_view_.lock()) + kGridSpacing;
  // The height covers two rows plus the top and bottom insets and one line gap; with side 145 that
  // is 10 + 20 + 290 = 320.
  const double height = kGridSpacing + 2 * kGridSpacing + 2 * side;
  grid_ = platform::ui::CollectionView::create({0, top, width, height}, layout);
  const auto self = platform::weakFrom(*this);
  grid_->setDataSource(self);
  grid_->setDelegate(self);
  grid_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
  grid_->setBackgroundColor(Color::white());
  grid_->registerClass<VLProfileCollectionViewCell>(VLProfileCollectionViewCell::kReuseIdentifier);
  scroll_view_.lock()->addSubview(grid_);
}

void VLProfileViewController::buildSlots() {
  for (const CertificateSlot& slot : kSlots) {
    // There is one entity per kSlots entry, in the same order, so slots_[i] belongs to kSlots[i].
    slots_.push_back(VLProfilePassportEntity::create(slot.type, slot.caption));
  }
}

void VLProfileViewController::fillForm() {
  Outlet::setText(txt_user_name_, DisplayText::of(defaults().objectForKey("name")));
  Outlet::setText(txt_card_num_, DisplayText::of(defaults().objectForKey("identify_card_number")));
  Outlet::setText(txt_license_num_, DisplayText::of(defaults().objectForKey("car_num")));
  Outlet::setText(txt_car_description_,
                  DisplayText::of(defaults().objectForKey("car_type_description")));

  const Value type = defaults().objectForKey("type");
  // Lookups run only for stored values; a missing type or city leaves its field empty.
  const auto carType =
      type.isNil() ? nullptr : VLCityManager::sharedManager().walkerTypeWithID(type);
  Outlet::setText(txt_car_models_, carType ? DisplayText::of(carType->name) : std::string());
  const Value locale = defaults().objectForKey("locale_id");
  const auto city =
      locale.isNil() ? nullptr : VLCityManager::sharedManager().cityWithCityID(locale);
  Outlet::setText(txt_city_, city ? DisplayText::of(city->city()) : std::string());

  const Value portrait = defaults().objectForKey(kPortraitKey);
  // Only a text longer than kShortestPortraitAddress counts as an address. loadPortrait's
  // completion removes the overlay added here.
  if (portrait.isText() && portrait.count() > kShortestPortraitAddress) {
    LoadNib::addActivity(btn_user_photo_.lock());
    loadPortrait(portrait.text(), ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority);
  }
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const std::string photo = defaults().stringForKey(kSlots[i].key);
    // An empty stored string leaves the slot empty, so its cell shows the caption.
    if (!photo.empty()) slots_[i]->setPassport(photo);
  }
  showApproval(defaults().integerForKey("is_approved") == 1);
}

void VLProfileViewController::loadPortrait(const std::string& address, ImageLoadOptions options) {
  // A newer load abandons the one before, so each load takes the overlay away when it ends.
  ImageLoader::shared().setImage(
      btn_user_photo_.lock(), ControlState::Normal, address, nullptr, options,
      [weak = platform::weakFrom(*this)](const std::shared_ptr<platform::ui::Image>&) {
        // The completion holds the controller weakly, so once the profile is gone it touches
        // nothing.
        if (auto self = weak.lock()) LoadNib::removeActivity(self->btn_user_photo_.lock());
      });
}

void VLProfileViewController::showApproval(bool approved) {
  const auto badge = lbl_status_.lock();
  const auto scroll = scroll_view_.lock();
  if (!badge || !scroll) return;
  if (approved) {
    badge->setText(kApprovedText);
    badge->setBackgroundColor(kApprovedGreen);
    // The veil spans the content size as it stands now, which layOutForm has already set.
    auto veil = platform::ui::View::create({{0, 0}, scroll->contentSize()});
    veil->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    veil->setBackgroundColor(Color::black().withAlpha(kVeilAlpha));
    scroll->addSubview(veil);
  } else {
    badge->setText(kIncompleteText);
    badge->setBackgroundColor(Color::red());
  }
  // Example: a text 60 wide gives a badge 80 wide; on a view 320 wide its x is (320 - 80) * 0.5 =
  // 120.
  const double width =
      CRBoost::string::sizeWithFont(badge->text(), badge->font(), badge->frame().size).width +
      kBadgePadding;
  CRBoost::view::setWidth(badge, width);
  CRBoost::view::setX(badge, (view()->bounds().width() - width) * 0.5);
}

void VLProfileViewController::viewWillAppear(bool) {
  // The navigation bar is shown while the profile is up and hidden again when it leaves.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void VLProfileViewController::viewWillDisappear(bool) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

// ---- Choices of the other screens

platform::ObserverToken VLProfileViewController::observe(
    const char* name, void (VLProfileViewController::*handler)(const Notification&)) {
  // Each handler runs on this controller; viewDidLoad keeps the returned token in observers_.
  return platform::NotificationCenter::defaultCenter().addObserver(
      name, [this, handler](const Notification& notification) { (this->*handler)(notification); });
}

void VLProfileViewController::onCarModelSelected(const Notification& notification) {
  const auto type = notification.userInfo[kCarModelDidSelectInfoKey].objectAs<WalkerType>();
  // A notification without a walker type is ignored.
  if (!type) return;
  Outlet::setText(txt_car_models_, DisplayText::of(type->name));
  // Both the id (which profileForm sends as "type") and the name are stored.
  defaults().setObject(type->id, "type");
  defaults().setObject(type->name, "type_name");
  defaults().synchronize();
}

void VLProfileViewController::onCitySelected(const Notification& notification) {
  const auto row =
      notification.userInfo[kCityPickerDidSelectInfoKey].objectAs<VLProfileCityEntity>();
  // A row without a city, such as a failed location row, changes nothing.
  if (!row || !row->city()) return;
  const Value name = row->city()->city();
  // The name goes to "regist_city" and the city id to "locale_id"; only the id is sent in the
  // form.
  defaults().setObject(name, "regist_city");
  Outlet::setText(txt_city_, DisplayText::of(name));
  defaults().setObject(row->city()->id, "locale_id");
  defaults().synchronize();
}

void VLProfileViewController::onImageUploaded(const Notification& notification) {
  const Value& address = notification.userInfo[kPickerDidUploadInfoKey];
  if (address.isText()) updateImageWithUrlString(address.text());
}

void VLProfileViewController::updateImageWithUrlString(const std::string& address) {
  // Example: type 2 fills slots_[2] and "driver_num_pic"; kPortrait reloads the portrait button
  // and stores "portrait"; any other type stores nothing, yet user defaults are still synchronized
  // and the grid reloaded.
  if (current_image_picker_type_ >= 0 && current_image_picker_type_ < std::ssize(kSlots)) {
    const auto slot = static_cast<std::size_t>(current_image_picker_type_);
    slots_[slot]->setPassport(address);
    defaults().setObject(address, kSlots[slot].key);
  } else if (current_image_picker_type_ == VLUploadImagePickerViewController::kPortrait) {
    loadPortrait(address, ImageLoadOptions::None);
    defaults().setObject(address, kPortraitKey);
  }
  defaults().synchronize();
  // Reloading hands each cell its slot again, and a newly filled slot loads its photo at the
  // cell's next layout pass.
  if (grid_) grid_->reloadData();
}

// ---- Actions

void VLProfileViewController::btnUserPhotoOnClick() {
  openUploadPage(VLUploadImagePickerViewController::kPortrait);
}

void VLProfileViewController::didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                       const platform::ui::IndexPath& path) {
  // When safeObjectAtIndex finds no slot for the item, no page opens.
  if (const auto* slot = CRBoost::array::safeObjectAtIndex(slots_, path.item())) {
    openUploadPage((*slot)->imagePickerType());
  }
}

void VLProfileViewController::openUploadPage(std::int64_t type) {
  auto page = VLUploadImagePickerViewController::create();
  page->setImagePickerType(type);
  // Remembering the type lets onImageUploaded put the returned address into the right slot.
  current_image_picker_type_ = type;
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void VLProfileViewController::btnCityOnClick() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(VLProfileCityViewController::create(), true);
  }
}

void VLProfileViewController::btnCarModelsOnClick() {
  auto list = std::dynamic_pointer_cast<CarTypeViewController>(
      platform::ui::Storyboard::storyboardWithName("Main_iPhone")
          ->instantiateViewControllerWithIdentifier(CarTypeViewController::kIdentifier));
  // If the storyboard yields no CarTypeViewController, nothing is presented.
  if (!list) return;
  list->setFromPage(CarTypeViewController::kFromProfile);
  presentViewController(list, true);
}

std::string VLProfileViewController::firstMissing() const {
  const std::pair<const std::weak_ptr<platform::ui::TextField>*, const char*> fields[] = {
      {&txt_user_name_, "姓名没有填！"},     {&txt_card_num_, "身份证号没有填！"},
      {&txt_license_num_, "牌号码没有填！"}, {&txt_city_, "城市没有选择！"},
      {&txt_car_models_, "车型没有选择！"},
  };
  // The checks run in form order (text fields, then the portrait, then the slots by type), and the
  // first failure's message wins; the empty text means nothing is missing.
  for (const auto& [field, missing] : fields) {
    if (Outlet::text(*field).empty()) return missing;
  }
  if (defaults().stringForKey(kPortraitKey).empty()) return kPortraitMissing;
  for (const CertificateSlot& slot : kSlots) {
    if (defaults().stringForKey(slot.key).empty()) return slot.missing;
  }
  return {};
}

// The texts go to user defaults because profileForm reads every field from there.
void VLProfileViewController::storeTexts() const {
  defaults().setObject(Outlet::text(txt_user_name_), "name");
  defaults().setObject(Outlet::text(txt_card_num_), "identify_card_number");
  defaults().setObject(Outlet::text(txt_license_num_), "car_num");
  defaults().setObject(Outlet::text(txt_car_description_), "car_type_description");
  defaults().synchronize();
}

void VLProfileViewController::btnDoneOnClck() {
  if (const std::string missing = firstMissing(); !missing.empty()) {
    ProgressHUD::showText(keyWindowRootView(), missing, kCheckDelay);
    return;
  }
  // storeTexts has to run before the request is built, or the form would carry the previously
  // stored texts.
  storeTexts();
  const auto hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
  if (hud) hud->setLabelText(kSavingText);
  // Both outcomes share this: it shows the text and hides the overlay after the delay; a missing
  // overlay skips both.
  const auto ended = [hud](const char* text, double delay) {
    if (!hud) return;
    hud->setLabelText(text);
    hud->hide(true, delay);
  };
  updateProfileWithSuccess(
      [ended, weak = platform::weakFrom(*this)] {
        ended(kSubmittedText, kSubmittedDelay);
        const auto self = weak.lock();
        const auto navigation = self ? self->navigationController() : nullptr;
        // The profile pops only while it is still on top, so a screen pushed during the request
        // stays.
        if (navigation && navigation->topViewController() == self) {
          navigation->popViewControllerAnimated(true);
        }
      },
      [ended] { ended(kSubmitFailedText, kSubmitFailedDelay); });
}

void VLProfileViewController::updateProfileWithSuccess(Success success, Failure failure) {
  // failure is handed to the reply for an error reply and is also passed as send's last argument;
  // the null check lets a caller omit it.
  profileForm().send("walker/update-profile",
                     FacadeReply::done(std::move(success),
                                       [failure](const ReplyError&) {
                                         if (failure) failure();
                                       }),
                     {}, failure);
}

// ---- Grid

std::int64_t VLProfileViewController::numberOfItemsInSection(platform::ui::CollectionView&,
                                                             std::int64_t) {
  // One item per slot, four in all.
  return static_cast<std::int64_t>(slots_.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> VLProfileViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& grid, const platform::ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<VLProfileCollectionViewCell>(
      grid.dequeueReusableCellWithReuseIdentifier(VLProfileCollectionViewCell::kReuseIdentifier,
                                                  path));
  const auto* slot = CRBoost::array::safeObjectAtIndex(slots_, path.item());
  // A reused cell receives its slot on every call, which resets its visibility and photo.
  if (cell && slot) cell->setPassportEntity(*slot);
  return cell;
}

void VLProfileViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
  // Starting to drag the form dismisses the keyboard.
  view()->endEditing(true);
}
