/*
 * Tests the driver profile screen. Covers how it fills its form from user defaults and the cached
 * car types and cities, lays out the approval badge, photo grid and submit button, and checks the
 * form before posting to walker/update-profile. Choices made on other screens (car type list, city
 * picker, upload page) arrive as notifications and are stored in defaults at once. Texts typed
 * into fields are stored only when the driver submits. Tests find the form's views by their outlet
 * names and drive the screen through a navigation controller, a fake transport and a manual clock.
 * The last group tests a grid cell's photo loading and its busy overlay.
 */
#include "account/VLProfileViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/CarTypeViewController.h"
#include "account/PickerNotifications.h"
#include "account/VLProfileCityEntity.h"
#include "account/VLProfileCityViewController.h"
#include "account/VLProfileCollectionViewCell.h"
#include "account/VLUploadImagePickerViewController.h"
#include "app/model/WalkerType.h"
#include "app/store/VLCityManager.h"
#include "app/ui/LoadNib.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountScreenFixture.h"

namespace account::test {
namespace {

using platform::Dictionary;
using platform::NotificationCenter;
using platform::Value;
using platform::ui::IndexPath;
using platform::ui::TextField;

// Serves both as a stored portrait address to load and as the address an upload reports.
constexpr const char* kPortrait = "http://storage.test/PORTRAIT";

class ProfileTest : public AccountScreenFixture {
 protected:
  void SetUp() override {
    // Car types 3 and 7 and city 21 are cached so stored ids resolve to names. The phone and
    // password are stored because a submit sends both, and a missing password stops the request.
    AccountScreenFixture::SetUp();
    cacheCities({city(21, "上海", "shanghai")});
    cacheCarTypes(
        {Dictionary{{"id", 3}, {"name", "小面包车"}}, Dictionary{{"id", 7}, {"name", "出租车"}}});
    defaults().setObject("13700000000", "phoneNumber");
    defaults().setObject("secret", "password");
  }

  // Everything the form needs, as a driver who filled it in before left it.
  void storeCompleteProfile() {
    // Passes every check, which each check case then spoils one item at a time. The car
    // description is left empty: the check cases reach later items with it empty, and a submit
    // still goes out.
    const Dictionary stored{{"name", "张三"},
                            {"identify_card_number", "310101199001011234"},
                            {"car_num", "沪A12345"},
                            {"car_type_description", ""},
                            {"type", 3},
                            {"locale_id", 21},
                            {"portrait", "http://storage.test/P1"},
                            {"id_card_front", "http://storage.test/F"},
                            {"id_card_back", "http://storage.test/B"},
                            {"driver_num_pic", "http://storage.test/D"},
                            {"license_pic", "http://storage.test/L"}};
    for (const auto& [key, value] : stored) defaults().setObject(value, key);
  }

  void open() {
    // Pushing loads the view. Laying out the grid creates its cells, and with them any photo loads
    // they start.
    navigation_->pushViewController(profile_, false);
    profile_->collectionView()->layoutIfNeeded();
  }

  template <class T = platform::ui::View>
  std::shared_ptr<T> outlet(std::string_view name) const {
    // Returns null when no view has that name or it is not a T.
    return std::dynamic_pointer_cast<T>(profile_->view()->viewNamed(name));
  }
  std::shared_ptr<TextField> field(std::string_view name) const { return outlet<TextField>(name); }
  std::shared_ptr<VLProfileCollectionViewCell> slotCell(std::int64_t item) const {
    return std::dynamic_pointer_cast<VLProfileCollectionViewCell>(
        profile_->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
  }
  // The driver picks the row of the car-type list the profile presents; null when none came.
  std::shared_ptr<CarTypeViewController> chooseCarType(std::int64_t row) {
    // This presents the car-type list. Tapping its row posts the choice that the profile stores.
    profile_->btnCarModelsOnClick();
    auto list =
        std::dynamic_pointer_cast<CarTypeViewController>(navigation_->presentedViewController());
    if (!list) return nullptr;
    list->tableView()->layoutIfNeeded();
    list->tableView()->tapRow(IndexPath::forRow(row, 0));
    return list;
  }
  // Counts requests to the update path on the shared transport.
  std::size_t sent() const { return requestsTo("walker/update-profile"); }
  bool onTop() const { return navigation_->topViewController() == profile_; }

  std::shared_ptr<VLProfileViewController> profile_ = VLProfileViewController::create();
};

// ---- Approval

struct ApprovalCase {
  std::string name;
  Value stored;
  bool approved;
};

class ApprovalTest : public ProfileTest, public testing::WithParamInterface<ApprovalCase> {};

// The grid starts 10 below the form (470), its items are (375 − 30) / 2 = 172.5 square in two
// rows (375 high), and the submit button sits 10 below it, at 865.
TEST_P(ApprovalTest, BadgeSubmitButtonAndDimmedForm) {
  // Approval is read from defaults as either the number 1 or the text "1". A 0 or a missing value
  // leaves the form editable.
  defaults().setObject(GetParam().stored, "is_approved");
  open();

  const auto badge = outlet<platform::ui::Label>("lblStatus");
  const auto done = outlet<platform::ui::Button>("btnDone");
  const auto scroll = outlet<platform::ui::ScrollView>("scrollView");
  EXPECT_EQ(profile_->collectionView()->frame(), (platform::ui::Rect{0, 480, 375, 375}));
  EXPECT_EQ(done->frame().minY(), 865);
  // The badge is as wide as its text in 13 points, plus 20, and centred.
  if (GetParam().approved) {
    EXPECT_EQ(badge->text(), "已审核");
    EXPECT_EQ(badge->frame().minX(), (375 - 59) / 2.0);
    EXPECT_EQ(badge->frame().width(), 59);
    EXPECT_TRUE(done->isHidden());
    // The scroll content is 887 high when the submit button is hidden and 929 when it shows, 42
    // more.
    EXPECT_EQ(scroll->contentSize().height, 887);
  } else {
    EXPECT_EQ(badge->text(), "待完善资料");
    EXPECT_EQ(badge->frame().width(), 85);
    EXPECT_EQ(badge->backgroundColor(), platform::ui::Color::red());
    EXPECT_FALSE(done->isHidden());
    EXPECT_EQ(scroll->contentSize().height, 929);
  }
  // A finger on the name field reaches it only when the form is not dimmed.
  const auto name = field("txtUserName");
  // The field's centre is converted into the scroll view's coordinates and hit-tested there. Only
  // an editable form returns the field itself.
  const auto hit = scroll->hitTest(
      name->convertPoint({name->bounds().midX(), name->bounds().midY()}, scroll.get()));
  EXPECT_EQ(hit == name, !GetParam().approved);
}

INSTANTIATE_TEST_SUITE_P(Stored, ApprovalTest,
                         testing::Values(ApprovalCase{"Approved", Value(1), true},
                                         ApprovalCase{"ApprovedAsText", Value("1"), true},
                                         ApprovalCase{"NotApproved", Value(0), false},
                                         ApprovalCase{"Missing", Value(), false}),
                         app::test::CaseName());

// ---- Filling the form

TEST_F(ProfileTest, ShowsTheStoredValuesAndTheCachedNames) {
  // A stored number shows as its text, so 12 reads "12". A stored null shows as an empty field.
  defaults().setObject(12, "name");
  defaults().setObject(Value::null, "identify_card_number");
  defaults().setObject("沪A12345", "car_num");
  // A type stored as text still finds the cached car type with id 3.
  defaults().setObject("3", "type");  // as a row of the local table holds it
  defaults().setObject(21, "locale_id");
  open();

  EXPECT_EQ(profile_->title(), "个人资料");
  EXPECT_FALSE(navigation_->isNavigationBarHidden());
  EXPECT_EQ(field("txtUserName")->text(), "12");
  EXPECT_EQ(field("txtCardNum")->text(), "");
  EXPECT_EQ(field("txtLicenseNum")->text(), "沪A12345");
  EXPECT_EQ(field("txtCarDescription")->text(), "");
  EXPECT_EQ(field("txtCarModels")->text(), "小面包车");
  EXPECT_EQ(field("txtCity")->text(), "上海");
}

TEST_F(ProfileTest, UnknownCarTypeAndCityShowNothing) {
  // A type of 99 has no cached car type, and no locale is stored, so both fields stay empty.
  defaults().setObject(99, "type");
  open();
  EXPECT_EQ(field("txtCarModels")->text(), "");
  EXPECT_EQ(field("txtCity")->text(), "");
}

TEST_F(ProfileTest, APortraitAddressOfFiveCharactersIsNotLoaded) {
  // An address of five characters starts no load and gets no busy overlay. A one-character slot
  // address, in the slot test below, does load.
  defaults().setObject("ab.jp", "portrait");
  open();
  EXPECT_TRUE(images_->requests().empty());
  EXPECT_EQ(outlet("btnUserPhoto")->viewWithTag(LoadNib::kActivityTag), nullptr);
}

struct PortraitLoadCase {
  std::string name;
  bool loads;  // false: the storage answers 503
};

class PortraitLoadTest : public ProfileTest,
                         public testing::WithParamInterface<PortraitLoadCase> {};

TEST_P(PortraitLoadTest, TheBusyOverlayGoesAndThePortraitButtonWorksAgain) {
  defaults().setObject(kPortrait, "portrait");
  open();
  const auto photo = outlet<platform::ui::Button>("btnUserPhoto");
  // While loading, the photo button carries the overlay and ignores touches.
  EXPECT_NE(photo->viewWithTag(LoadNib::kActivityTag), nullptr);
  EXPECT_FALSE(photo->isUserInteractionEnabled());

  // Either ending removes the overlay. Only a successful load sets an image, 80 wide here.
  if (GetParam().loads) {
    answerImage(kPortrait, pictureBytes(80));
  } else {
    images_->fail(0, {.kind = platform::TransportError::Kind::Status, .status = 503});
    loop_.runUntilIdle();
  }
  EXPECT_EQ(photo->viewWithTag(LoadNib::kActivityTag), nullptr);
  const auto shown = photo->imageForState(platform::ui::ControlState::Normal);
  EXPECT_EQ(shown ? shown->size().width : 0, GetParam().loads ? 80 : 0);

  // Success or failure, the button then opens the upload page for the portrait.
  ASSERT_TRUE(photo->tap());
  const auto page = std::dynamic_pointer_cast<VLUploadImagePickerViewController>(
      navigation_->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->imagePickerType(), VLUploadImagePickerViewController::kPortrait);
}

INSTANTIATE_TEST_SUITE_P(Endings, PortraitLoadTest,
                         testing::Values(PortraitLoadCase{"Loaded", true},
                                         PortraitLoadCase{"Failed", false}),
                         app::test::CaseName());

TEST_F(ProfileTest, SlotsShowTheirCaptionsUntilTheyHaveAPhoto) {
  // Only slot 1 has a stored address. Slot 0 keeps its caption and default image, slot 1 shows its
  // photo view, and exactly one load is requested, for that address.
  defaults().setObject("x", "id_card_back");  // one character is an address to load
  open();

  const auto empty = slotCell(0);
  EXPECT_EQ(empty->waterLabel()->text(), "上传身份证正面照");
  EXPECT_FALSE(empty->waterImage()->isHidden());
  EXPECT_EQ(empty->waterImage()->image()->name(), "profile-default-passport");
  EXPECT_TRUE(empty->passportImage()->isHidden());
  const auto filled = slotCell(1);
  EXPECT_TRUE(filled->waterLabel()->isHidden());
  EXPECT_FALSE(filled->passportImage()->isHidden());
  ASSERT_EQ(images_->requests().size(), 1u);
  EXPECT_EQ(images_->requests()[0].url, "x");
  EXPECT_EQ(slotCell(3)->waterLabel()->text(), "上传行驶证照");
}

// ---- Checks before sending

struct CheckCase {
  std::string name;
  std::function<void(platform::UserDefaults&)> spoil;
  std::string field;  // a form field emptied instead, when not empty
  std::string shown;
};

class ProfileCheckTest : public ProfileTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(ProfileCheckTest, ShowsTheFirstThingMissingAndSendsNothing) {
  storeCompleteProfile();
  // Spoiling defaults must come before open, because the form reads defaults when it opens. A
  // field is emptied after open, directly on the form.
  if (GetParam().spoil) GetParam().spoil(defaults());
  open();
  if (!GetParam().field.empty()) field(GetParam().field)->setText("");

  profile_->btnDoneOnClck();
  EXPECT_EQ(overlayText(), GetParam().shown);
  EXPECT_EQ(sent(), 0u);
  // The message stays for 2 seconds, then fades over the HUD's animation time.
  loop_.runFor(2.0 + platform::ui::ProgressHUD::kAnimationDuration);
  EXPECT_EQ(overlayText(), "");
}

void forget(platform::UserDefaults& stored, const char* key) {
  stored.removeObjectForKey(key);
}

// Each case spoils one item, except NameBeforePhotos. It spoils a field and a photo, and shows the
// field reported first. A locale id that is not cached counts as no city. An empty portrait
// address counts as no portrait.
INSTANTIATE_TEST_SUITE_P(
    Checks, ProfileCheckTest,
    testing::Values(CheckCase{"Name", {}, "txtUserName", "姓名没有填！"},
                    CheckCase{"CardNumber", {}, "txtCardNum", "身份证号没有填！"},
                    CheckCase{"Plate", {}, "txtLicenseNum", "牌号码没有填！"},
                    CheckCase{"CityNotCached", [](auto& d) { d.setObject(99, "locale_id"); }, "",
                              "城市没有选择！"},
                    CheckCase{"CarType", [](auto& d) { forget(d, "type"); }, "", "车型没有选择！"},
                    CheckCase{"Portrait", [](auto& d) { d.setObject("", "portrait"); }, "",
                              "头像没有上传！"},
                    CheckCase{"CardFront", [](auto& d) { forget(d, "id_card_front"); }, "",
                              "身份证正面照没上传！"},
                    CheckCase{"CardBack", [](auto& d) { forget(d, "id_card_back"); }, "",
                              "身份证背面照没有上传！"},
                    CheckCase{"DrivingLicence", [](auto& d) { forget(d, "driver_num_pic"); }, "",
                              "驾照没有上传！"},
                    CheckCase{"VehicleLicence", [](auto& d) { forget(d, "license_pic"); }, "",
                              "行车证没有上传！"},
                    // Fields come before photos.
                    CheckCase{"NameBeforePhotos", [](auto& d) { forget(d, "license_pic"); },
                              "txtUserName", "姓名没有填！"}),
    app::test::CaseName());

// ---- Submitting

TEST_F(ProfileTest, SubmitsTheStoredProfileAndGoesBackOnSuccess) {
  // Only the name and description are typed; the rest comes from the stored profile.
  storeCompleteProfile();
  open();
  field("txtUserName")->setText("李四");
  field("txtCarDescription")->setText("可载货1吨");

  profile_->btnDoneOnClck();
  // The typed name is already in defaults when the request goes out.
  EXPECT_EQ(defaults().stringForKey("name"), "李四");  // stored before sending
  EXPECT_EQ(overlayText(), "保存中...");
  ASSERT_EQ(sent(), 1u);
  const Dictionary& form = transport_->requests().back().form;
  // The form keys are compared in order, email included as an empty value.
  EXPECT_EQ(form.keys(),
            (std::vector<std::string>{
                "walker_id", "token", "type", "name", "email", "car_type_description",
                "identify_card_number", "phone", "password", "portrait", "locale_id", "car_num",
                "id_card_front", "id_card_back", "driver_num_pic", "license_pic", "version"}));
  EXPECT_EQ(form["walker_id"], Value("12"));
  EXPECT_EQ(form["name"], Value("李四"));
  EXPECT_EQ(form["email"], Value(""));
  EXPECT_EQ(form["car_type_description"], Value("可载货1吨"));
  EXPECT_EQ(form["phone"], Value("13700000000"));
  EXPECT_EQ(form["password"], Value("secret"));
  EXPECT_EQ(form["license_pic"], Value("http://storage.test/L"));

  answer("walker/update-profile", R"({"success":1})");
  // On success the screen pops at once. The success message then shows for 1 second plus the fade.
  EXPECT_FALSE(onTop());  // at once
  EXPECT_EQ(overlayText(), "提交成功！请等待审核！");
  loop_.runFor(1.0 + platform::ui::ProgressHUD::kAnimationDuration);
  EXPECT_EQ(overlayText(), "");
}

enum class Ending { Refused, NoReply, NoPassword };

struct FailureCase {
  std::string name;
  Ending ending;
};

class SubmitFailureTest : public ProfileTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SubmitFailureTest, SaysSoForASecondAndAHalfAndStays) {
  storeCompleteProfile();
  open();
  // The password is removed after open, so the screen is shown but the submit sends nothing.
  if (GetParam().ending == Ending::NoPassword) defaults().removeObjectForKey("password");
  profile_->btnDoneOnClck();
  switch (GetParam().ending) {
    case Ending::Refused:
      answer("walker/update-profile", R"({"success":0,"error_code":4003})");
      break;
    case Ending::NoReply:
      transport_->fail(transport_->indexOf("walker/update-profile"),
                       {.kind = platform::TransportError::Kind::Connection});
      break;
    case Ending::NoPassword:
      EXPECT_EQ(sent(), 0u);
      break;
  }
  // Delivers the queued reply or failure before the message is checked.
  loop_.runUntilIdle();

  // Refusal, no reply and no password all end with the same message for 1.5 seconds, and the
  // screen stays.
  EXPECT_EQ(overlayText(), "提交失败，请稍候再试");
  EXPECT_TRUE(onTop());
  EXPECT_EQ(defaults().stringForKey("name"), "张三");
  loop_.runFor(1.5 + platform::ui::ProgressHUD::kAnimationDuration);
  EXPECT_EQ(overlayText(), "");
}

INSTANTIATE_TEST_SUITE_P(Failures, SubmitFailureTest,
                         testing::Values(FailureCase{"LoginExpired", Ending::Refused},
                                         FailureCase{"NoReply", Ending::NoReply},
                                         FailureCase{"NoPasswordNothingSent", Ending::NoPassword}),
                         app::test::CaseName());

// ---- Choices of the other screens

struct FilingCase {
  std::string name;
  // The upload page type opened last. 4 is the portrait, with no slot; 5 matches no slot and no
  // key.
  std::int64_t type;
  std::string key;    // empty: nothing stored
  std::int64_t slot;  // -1: no slot
};

class SlotFilingTest : public ProfileTest, public testing::WithParamInterface<FilingCase> {};

TEST_P(SlotFilingTest, TheUploadFillsTheSlotOfThePageOpenedLast) {
  open();
  // Opening the page records its type, which decides where the next upload goes even after the
  // page is popped.
  profile_->openUploadPage(GetParam().type);
  EXPECT_EQ(profile_->currentImagePickerType(), GetParam().type);
  navigation_->popViewControllerAnimated(false);

  NotificationCenter::defaultCenter().post(kNotificationImagePickerDidUpload, {},
                                           {{kPickerDidUploadInfoKey, kPortrait}});
  // Only the slot matching the type may be filled; the other three stay empty.
  for (std::int64_t i = 0; i < 4; ++i) {
    const bool filled = profile_->passportDataSource()[static_cast<std::size_t>(i)]->isFilled();
    EXPECT_EQ(filled, i == GetParam().slot) << i;
  }
  for (const char* key :
       {"id_card_front", "id_card_back", "driver_num_pic", "license_pic", "portrait"}) {
    // Only the key for that type gets the uploaded address; all others stay empty.
    EXPECT_EQ(defaults().stringForKey(key), key == GetParam().key ? kPortrait : "") << key;
  }
  // The portrait button loads the new portrait; a slot's photo loads once the grid lays out.
  const bool portrait = GetParam().type == VLUploadImagePickerViewController::kPortrait;
  EXPECT_EQ(images_->requests().size(), portrait ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, SlotFilingTest,
                         testing::Values(FilingCase{"CardFront", 0, "id_card_front", 0},
                                         FilingCase{"CardBack", 1, "id_card_back", 1},
                                         FilingCase{"DrivingLicence", 2, "driver_num_pic", 2},
                                         FilingCase{"VehicleLicence", 3, "license_pic", 3},
                                         FilingCase{"Portrait", 4, "portrait", -1},
                                         FilingCase{"Other", 5, "", -1}),
                         app::test::CaseName());

TEST_F(ProfileTest, TheGridAndThePortraitOpenTheirUploadPages) {
  open();
  // Grid item 2 opens the upload page with type 2 and records it; the portrait button opens type
  // 4.
  profile_->collectionView()->tapItem(IndexPath::forItem(2, 0));
  auto page = std::dynamic_pointer_cast<VLUploadImagePickerViewController>(
      navigation_->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->imagePickerType(), 2);
  EXPECT_EQ(profile_->currentImagePickerType(), 2);
  navigation_->popViewControllerAnimated(false);

  outlet<platform::ui::Button>("btnUserPhoto")->tap();
  page = std::dynamic_pointer_cast<VLUploadImagePickerViewController>(
      navigation_->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->imagePickerType(), 4);
}

TEST_F(ProfileTest, CarTypeAndCityChoicesAreStoredAtOnce) {
  open();
  // Row 1 of the list is the car type with id 7, stored at once as type and type_name.
  const auto list = chooseCarType(1);
  ASSERT_NE(list, nullptr);
  // The list is told it was opened from the profile.
  EXPECT_EQ(list->fromPage(), CarTypeViewController::kFromProfile);
  EXPECT_EQ(field("txtCarModels")->text(), "出租车");
  EXPECT_EQ(defaults().integerForKey("type"), 7);
  EXPECT_EQ(defaults().stringForKey("type_name"), "出租车");

  profile_->btnCityOnClick();
  const auto picker =
      std::dynamic_pointer_cast<VLProfileCityViewController>(navigation_->topViewController());
  ASSERT_NE(picker, nullptr);
  picker->cityTableView()->layoutIfNeeded();
  // Row 0 of section 1 is the first city under "S", id 21. Choosing it pops the picker back to the
  // profile and stores the name and locale id.
  picker->cityTableView()->tapRow(IndexPath::forRow(0, 1));
  EXPECT_TRUE(onTop());
  EXPECT_EQ(field("txtCity")->text(), "上海");
  EXPECT_EQ(defaults().stringForKey("regist_city"), "上海");
  EXPECT_EQ(defaults().integerForKey("locale_id"), 21);

  // Leaving without submitting keeps the choices.
  navigation_->popViewControllerAnimated(false);
  EXPECT_EQ(defaults().integerForKey("type"), 7);
}

TEST_F(ProfileTest, LeavingWithoutSubmittingKeepsTheChoicesButNotTheEditedTexts) {
  storeCompleteProfile();
  open();
  // These typed texts are dropped on leaving. The car type and the uploaded photo, arriving by
  // notification, are kept.
  field("txtUserName")->setText("李四");
  field("txtLicenseNum")->setText("沪B54321");
  ASSERT_NE(chooseCarType(1), nullptr);
  profile_->openUploadPage(0);
  navigation_->popViewControllerAnimated(false);
  NotificationCenter::defaultCenter().post(kNotificationImagePickerDidUpload, {},
                                           {{kPickerDidUploadInfoKey, kPortrait}});

  navigation_->popViewControllerAnimated(false);
  EXPECT_EQ(defaults().stringForKey("name"), "张三");
  EXPECT_EQ(defaults().stringForKey("car_num"), "沪A12345");
  EXPECT_EQ(defaults().integerForKey("type"), 7);
  EXPECT_EQ(defaults().stringForKey("id_card_front"), kPortrait);

  // The profile opened again shows the stored texts with the new choices.
  profile_ = VLProfileViewController::create();
  // A new profile shows the stored texts, the chosen car type and the uploaded photo in slot 0.
  open();
  EXPECT_EQ(field("txtUserName")->text(), "张三");
  EXPECT_EQ(field("txtLicenseNum")->text(), "沪A12345");
  EXPECT_EQ(field("txtCarModels")->text(), "出租车");
  EXPECT_EQ(profile_->passportDataSource()[0]->passport(), kPortrait);
}

TEST_F(ProfileTest, ChoicesWithoutUserInfoAreIgnored) {
  defaults().setObject(3, "type");
  open();
  for (const char* name : {kNotificationCarModelDidSelect, kNotificationCityPickerDidSelect,
                           kNotificationImagePickerDidUpload}) {
    // Posts carrying no user info change neither the form nor defaults.
    NotificationCenter::defaultCenter().post(name);
  }
  EXPECT_EQ(field("txtCarModels")->text(), "小面包车");
  EXPECT_EQ(defaults().integerForKey("type"), 3);
  EXPECT_TRUE(defaults().objectForKey("portrait").isAbsent());
}

// The profile hears the other screens' choices only while it lives: its observations end with it.
TEST_F(ProfileTest, ChoicesMadeAfterTheProfileIsGoneReachNoOne) {
  // The page is opened first so that an upload would have had a slot to fill.
  defaults().setObject(3, "type");
  open();
  profile_->openUploadPage(0);
  navigation_->popToRootViewControllerAnimated(false);
  const std::weak_ptr<VLProfileViewController> gone = profile_;
  profile_.reset();
  ASSERT_TRUE(gone.expired());

  auto city = VLProfileCityEntity::create();
  city->setCity(VLCityManager::sharedManager().cityWithCityID(Value(21)));
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(kNotificationCarModelDidSelect, {},
              {{kCarModelDidSelectInfoKey, WalkerType::walkerTypeWithDict({{"id", 7}})}});
  center.post(kNotificationCityPickerDidSelect, {}, {{kCityPickerDidSelectInfoKey, city}});
  center.post(kNotificationImagePickerDidUpload, {}, {{kPickerDidUploadInfoKey, kPortrait}});

  EXPECT_EQ(defaults().integerForKey("type"), 3);
  EXPECT_TRUE(defaults().objectForKey("locale_id").isAbsent());
  EXPECT_TRUE(defaults().objectForKey("id_card_front").isAbsent());
  for (const char* name : {kNotificationCarModelDidSelect, kNotificationCityPickerDidSelect,
                           kNotificationImagePickerDidUpload}) {
    // A count of 0 for each name shows the profile's observers were removed, not merely ignored.
    EXPECT_EQ(center.observerCount(name), 0u) << name;
  }
}

TEST_F(ProfileTest, LeavingHidesTheBarAndDraggingEndsTheEditing) {
  open();
  field("txtCardNum")->becomeFirstResponder();
  // Dragging the scroll view takes focus away from the field being edited.
  outlet<platform::ui::ScrollView>("scrollView")->drag({0, 50});
  EXPECT_FALSE(field("txtCardNum")->isFirstResponder());

  navigation_->popViewControllerAnimated(false);
  // Popping the profile hides the navigation bar again.
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

// ---- A slot's photo

class SlotCellTest : public AccountScreenFixture {
 protected:
  void show(const std::string& address) {
    // Slot 0 with an address; the layout below starts its load.
    auto slot = VLProfilePassportEntity::create(0, "上传身份证正面照");
    slot->setPassport(address);
    cell_->setPassportEntity(slot);
    cell_->layoutIfNeeded();
  }
  void layOutAgain() {
    cell_->setNeedsLayout();
    cell_->layoutIfNeeded();
  }
  std::size_t overlays() const {
    // Counts the views in the photo view that carry the activity tag, so a duplicated overlay
    // would show as 2.
    return cell_->passportImage()
        ->findViews([](const platform::ui::View& v) { return v.tag() == LoadNib::kActivityTag; })
        .size();
  }

  std::shared_ptr<VLProfileCollectionViewCell> cell_ =
      VLProfileCollectionViewCell::create({0, 0, 172.5, 172.5});
};

TEST_F(SlotCellTest, ARepeatedLayoutKeepsOneOverlayAndOneLoad) {
  show("http://storage.test/F");
  // Two more layouts while loading add no request and no second overlay.
  layOutAgain();
  layOutAgain();
  EXPECT_EQ(images_->requests().size(), 1u);
  EXPECT_EQ(overlays(), 1u);

  answerImage("http://storage.test/F", pictureBytes(60));
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(cell_->passportImage()->image()->size().width, 60);
  // Once the photo is shown, another layout does not load it again.
  layOutAgain();
  EXPECT_EQ(images_->requests().size(), 1u);
}

TEST_F(SlotCellTest, AFailedLoadIsTriedAgainAtTheNextLayout) {
  show("http://storage.test/F");
  images_->fail(0, {.kind = platform::TransportError::Kind::Status, .status = 503});
  loop_.runUntilIdle();
  // A failed load removes the overlay and leaves no image.
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(cell_->passportImage()->image(), nullptr);

  // The next layout tries again: a second request and a new overlay.
  layOutAgain();
  ASSERT_EQ(images_->requests().size(), 2u);
  EXPECT_EQ(overlays(), 1u);
  answerImage("http://storage.test/F", pictureBytes(60));
  EXPECT_NE(cell_->passportImage()->image(), nullptr);
}

TEST_F(SlotCellTest, TheOverlayGoesWhenTheNewestLoadEnds) {
  show("http://storage.test/OLD");
  // Setting a new address while the old one loads still keeps one overlay.
  show("http://storage.test/NEW");
  EXPECT_EQ(overlays(), 1u);

  // The answer for the older address does not remove the overlay. Only the newest load's answer
  // does, and its 20-wide image is the one left.
  answerImage("http://storage.test/OLD", pictureBytes(10));
  EXPECT_EQ(overlays(), 1u);
  answerImage("http://storage.test/NEW", pictureBytes(20));
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(cell_->passportImage()->image()->size().width, 20);
}

TEST_F(SlotCellTest, AnEmptiedSlotDropsItsPhotoAndOverlay) {
  show("http://storage.test/F");
  // An entity without an address hides the photo view and drops the overlay.
  cell_->setPassportEntity(VLProfilePassportEntity::create(1, "上传身份证背面照"));
  EXPECT_EQ(overlays(), 0u);
  EXPECT_TRUE(cell_->passportImage()->isHidden());
  // The late answer for the old address sets no image.
  answerImage("http://storage.test/F", pictureBytes(10));
  EXPECT_EQ(cell_->passportImage()->image(), nullptr);
}

}  // namespace
}  // namespace account::test
