// VLObjectDelegate: the hooks through which a VLObject subclass shapes its JSON form; each has a
// default that changes nothing.
//
//   std::map<std::string, std::string> propertyMappingForJSON() const override {
//     return {{"identifier", "id"}};   // the property identifier is "id" in the JSON
//   }
//   std::vector<std::string> propertiesOmittedFromJSON() const override { return {"cache"}; }
#pragma once

#include <map>
#include <string>
#include <vector>

class VLObjectDelegate {
 public:
  virtual ~VLObjectDelegate() = default;

  // The JSON key of each property whose key is not its name.
  virtual std::map<std::string, std::string> propertyMappingForJSON() const { return {}; }
  // The properties that neither go into the JSON nor come from it.
  virtual std::vector<std::string> propertiesOmittedFromJSON() const { return {}; }
};
