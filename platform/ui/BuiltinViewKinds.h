// The view kinds of the kit itself, registered into ViewKindRegistry on its first use. Each
// kind's attributes are listed in resources/layouts/README.md.
#pragma once

namespace platform::ui {

void registerBuiltinViewKinds();

}  // namespace platform::ui
