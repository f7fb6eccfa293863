// The ui module's components that scene files may name.
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zr
{
// Each call passes only a type, so the class definitions must be included above, while the header
// needs just a forward declaration of the registry. To be registered here, a new component needs
// an include and a line.
void RegisterUiComponents(ComponentRegistry& registry)
{
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Graphic>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<RawImage>();
    registry.Register<Button>();
    registry.Register<PointerArea>();
}
} // namespace zr
