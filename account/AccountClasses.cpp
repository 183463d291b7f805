/*
 * Binds each class name that the layout loader may ask for to a factory. Each factory builds a
 * fresh instance through the type's create method, because the constructors are private.
 */
#include "account/AccountClasses.h"

#include "account/AboutVC_N.h"
#include "account/CarTypeCell.h"
#include "account/CarTypeViewController.h"
#include "account/ForgetPasswordVC.h"
#include "account/HomeVC.h"
#include "account/LoginVC.h"
#include "account/RegisterVC.h"
#include "account/UserProtocolVC.h"
#include "account/VLProfileViewController.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

void AccountClasses::registerAll() {
  // Each string must match the class name stored in the scenes. With a different spelling, the
  // loader finds no factory under the name it looks up.
  ClassRegistry::registerViewController("HomeVC", [] { return HomeVC::create(); });
  ClassRegistry::registerViewController("LoginVC", [] { return LoginVC::create(); });
  ClassRegistry::registerViewController("UserProtocolVC", [] { return UserProtocolVC::create(); });
  ClassRegistry::registerViewController("AboutVC_N", [] { return AboutVC_N::create(); });
  ClassRegistry::registerViewController("RegisterVC", [] { return RegisterVC::create(); });
  ClassRegistry::registerViewController("ForgetPasswordVC",
                                        [] { return ForgetPasswordVC::create(); });
  // These two use the class's own constant, so the name the callers use and the registered name
  // cannot drift apart.
  ClassRegistry::registerViewController(CarTypeViewController::kClassName,
                                        [] { return CarTypeViewController::create(); });
  // The cell goes through the view registry, and its factory uses the default style and an empty
  // reuse identifier from create's default arguments.
  ClassRegistry::registerView("CarTypeCell", [] { return CarTypeCell::create(); });
  // The listening screen and its side menu open the profile by its class name.
  ClassRegistry::registerViewController(VLProfileViewController::kClassName,
                                        [] { return VLProfileViewController::create(); });
}
