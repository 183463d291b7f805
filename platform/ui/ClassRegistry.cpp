/*
 * Holds three name-keyed factory tables, for controllers, views and placeholder controllers, in
 * one function-local static. Each register and make call goes to its table through two shared
 * helpers. A make for an unknown name returns null. A register with an empty factory erases the
 * name, except for placeholders, which get a default factory instead.
 */
#include "platform/ui/ClassRegistry.h"

#include <map>
#include <utility>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

namespace {

// std::less<> lets the string_view lookups in make and hasPlaceholder find std::string keys
// without building a string.
template <class Factory>
using Factories = std::map<std::string, Factory, std::less<>>;

struct Registered {
  Factories<ClassRegistry::ViewControllerFactory> controllers;
  Factories<ClassRegistry::ViewFactory> views;
  Factories<ClassRegistry::ViewControllerFactory> placeholders;
};

Registered& registered() {
  // Built on first use, so registrations made during other static initialisation find the tables
  // ready.
  static Registered classes;
  return classes;
}

template <class Factory>
void put(Factories<Factory>& factories, std::string name, Factory factory) {
  if (factory) {
    // insert_or_assign makes a second registration of a name replace its factory.
    factories.insert_or_assign(std::move(name), std::move(factory));
  } else {
    factories.erase(name);
  }
}

template <class Factory>
auto make(const Factories<Factory>& factories, std::string_view name) -> decltype(Factory()()) {
  auto found = factories.find(name);
  return found == factories.end() ? nullptr : found->second();
}

}  // namespace

void ClassRegistry::registerViewController(std::string className, ViewControllerFactory factory) {
  put(registered().controllers, std::move(className), std::move(factory));
}

void ClassRegistry::registerView(std::string className, ViewFactory factory) {
  put(registered().views, std::move(className), std::move(factory));
}

void ClassRegistry::registerPlaceholder(std::string identifier, ViewControllerFactory factory) {
  if (!factory) {
    // Captures the identifier by copy, because the parameter itself is moved into the table below.
    factory = [identifier] {
      auto placeholder = ViewController::create();
      placeholder->setTitle(identifier);
      return placeholder;
    };
  }
  put(registered().placeholders, std::move(identifier), std::move(factory));
}

std::shared_ptr<ViewController> ClassRegistry::makeViewController(std::string_view className) {
  return make(registered().controllers, className);
}

std::shared_ptr<View> ClassRegistry::makeView(std::string_view className) {
  return make(registered().views, className);
}

std::shared_ptr<ViewController> ClassRegistry::makePlaceholder(std::string_view identifier) {
  return make(registered().placeholders, identifier);
}

bool ClassRegistry::hasPlaceholder(std::string_view identifier) {
  return registered().placeholders.contains(identifier);
}

void ClassRegistry::reset() {
  // Replaces all three tables at once with empty ones.
  registered() = Registered{};
}

}  // namespace platform::ui
