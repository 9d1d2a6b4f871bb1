/*
 * Builds a tree of widgets from JSON objects. readWidget() picks the class from the type field,
 * sets the size, lets the reader for that class take its own fields, applies the fields shared by
 * all widgets and then calls itself for the children. Fields are read through JsonFields with a
 * fallback, so a missing one takes a default or keeps what the new widget already has. Bad values
 * are reported with the source and widget name, and reading goes on.
 */
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>

namespace engine::ui::detail {

namespace {

struct WidgetType {
    const char* name;
    Widget* (*make)();
};

// Names are compared exactly, including case, and some are aliases: Widget and Node make the same
// class, as do Layout and Panel. The casts are needed because a lambda converts to a function
// pointer only when its return type matches, here Widget*.
const WidgetType kTypes[] = {
    {"Widget", [] { return Widget::create(); }},
    {"Node", [] { return Widget::create(); }},
    {"Layout", [] { return static_cast<Widget*>(Layout::create()); }},
    {"Panel", [] { return static_cast<Widget*>(Layout::create()); }},
    {"ScrollView", [] { return static_cast<Widget*>(ScrollView::create()); }},
    {"ImageView", [] { return static_cast<Widget*>(ImageView::create()); }},
    {"Button", [] { return static_cast<Widget*>(Button::create()); }},
    {"Text", [] { return static_cast<Widget*>(Text::create()); }},
    {"TextAtlas", [] { return static_cast<Widget*>(TextAtlas::create()); }},
    {"LoadingBar", [] { return static_cast<Widget*>(LoadingBar::create()); }},
};

Widget* makeWidget(const JsonFields& f) {
    const std::string type = f.text("type", "");
    for (const WidgetType& t : kTypes)
        if (type == t.name) return t.make();
    if (type.empty())
        logError("%s: no \"type\"; using a panel", f.where().c_str());
    else
        logError("%s: unknown type \"%s\"; using a panel", f.where().c_str(), type.c_str());
    // A panel stands in for a missing or unknown type because readWidget() uses the result without
    // a null check and still has to attach the children to something.
    return Layout::create();
}

TextureResType resType(const JsonFields& f) {
    return f.flag("plist", false) ? TextureResType::Plist : TextureResType::Local;
}

TextAlignment alignment(const JsonFields& f) {
    const std::string a = f.text("hAlign", "left");
    if (a == "left") return TextAlignment::Left;
    if (a == "center") return TextAlignment::Center;
    if (a == "right") return TextAlignment::Right;
    f.complain("hAlign", "\"left\", \"center\" or \"right\"");
    return TextAlignment::Left;
}

uint8_t byte(const JsonFields& f, const char* key, int fallback) {
    // Clamping comes before the narrowing: 300 becomes 255 and -5 becomes 0, whereas a bare cast
    // would turn 300 into 44.
    return static_cast<uint8_t>(std::clamp(f.integer(key, fallback), 0, 255));
}

void readPanel(Layout& panel, const JsonFields& f) {
    panel.setClippingEnabled(f.flag("clipping", panel.isClippingEnabled()));
    // The colour is set only when the key is present, while the opacity below is set every time,
    // to 255 by default.
    if (f.has("backgroundColor")) panel.setBackGroundColor(f.color("backgroundColor", Color3B::white()));
    panel.setBackGroundColorOpacity(byte(f, "backgroundOpacity", 255));
    const std::string image = f.text("backgroundImage", "");
    if (!image.empty()) panel.setBackGroundImage(image, resType(f));
}

void readScrollView(ScrollView& view, const JsonFields& f) {
    readPanel(view, f);
    // The inner size falls back to the view's own size, so readWidget() must have set the content
    // size before this runs.
    const Size& own = view.getContentSize();
    view.setInnerContainerSize(Size(f.size("innerWidth", own.width), f.size("innerHeight", own.height)));
    view.setBounceEnabled(f.flag("bounce", true));
}

void readButton(Button& button, const JsonFields& f) {
    button.loadTextures(f.text("normal", ""), f.text("pressed", ""), f.text("disabled", ""), resType(f));
    button.setTitleFontSize(f.number("fontSize", button.getTitleFontSize()));
    const std::string font = f.text("fontFile", "");
    // An absent or empty font name keeps the font the button already has.
    if (!font.empty()) button.setTitleFontName(font);
    button.setTitleColor(f.color("textColor", button.getTitleColor()));
    button.setTitleText(f.text("text", ""));
}

void readText(Text& text, const JsonFields& f) {
    const std::string font = f.text("fontFile", "");
    if (!font.empty()) text.setFontName(font);
    text.setFontSize(f.number("fontSize", text.getFontSize()));
    text.setTextColor(f.color4("textColor", text.getTextColor()));
    text.setTextHorizontalAlignment(alignment(f));
    text.setString(f.text("text", ""));
}

void readTextAtlas(TextAtlas& atlas, const JsonFields& f) {
    // The first character of the map: a one-character string, or its code.
    std::string start = "0";
    if (const Json::Value* v = f.find("startChar")) {
        if (v->isString() && !v->asString().empty())
            start = v->asString().substr(0, 1);
        else if (v->isInt() && v->asInt() > 0 && v->asInt() < 256)
            start = std::string(1, static_cast<char>(v->asInt()));
        else
            f.complain("startChar", "a character or a character code below 256");
    }
    atlas.setProperty(f.text("text", ""), f.text("charMapFile", ""), f.integer("itemWidth", 0),
                      f.integer("itemHeight", 0), start);
}

void readLoadingBar(LoadingBar& bar, const JsonFields& f) {
    bar.loadTexture(f.text("image", ""), resType(f));
    bar.setPercent(f.number("percent", 100));
    // "left" makes no call and relies on the direction a new bar starts with; an unknown word is
    // reported and leaves that direction as well.
    const std::string direction = f.text("direction", "left");
    if (direction == "right")
        bar.setDirection(LoadingBar::Direction::Right);
    else if (direction != "left")
        f.complain("direction", "\"left\" or \"right\"");
}

// Picture widgets size themselves from the picture; a given size stretches it.
template <typename T>
void stretchIfSized(T& widget, const JsonFields& f) {
    // The picture must be loaded before this call, because its size fills in for a missing
    // dimension: a 200 x 50 picture with only a width of 300 becomes 300 x 50. With neither key
    // the widget goes on following its picture.
    if (!f.has("width") && !f.has("height")) return;
    const Size current = widget.getContentSize();
    widget.setSizeFromPicture(false);
    widget.setContentSize(Size(f.size("width", current.width), f.size("height", current.height)));
}

void readTypeFields(Widget& widget, const JsonFields& f) {
    // ScrollView has to be tested before Layout, since it is also a Layout and would otherwise be
    // read as a plain panel, losing its inner size and bounce. A plain Widget matches no branch
    // and gets only the shared fields.
    if (auto* view = dynamic_cast<ScrollView*>(&widget)) {
        readScrollView(*view, f);
    } else if (auto* panel = dynamic_cast<Layout*>(&widget)) {
        readPanel(*panel, f);
    } else if (auto* image = dynamic_cast<ImageView*>(&widget)) {
        image->loadTexture(f.text("image", ""), resType(f));
        stretchIfSized(*image, f);
    } else if (auto* button = dynamic_cast<Button*>(&widget)) {
        readButton(*button, f);
        stretchIfSized(*button, f);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(&widget)) {
        readLoadingBar(*bar, f);
        stretchIfSized(*bar, f);
    } else if (auto* text = dynamic_cast<Text*>(&widget)) {
        readText(*text, f);
    } else if (auto* atlas = dynamic_cast<TextAtlas*>(&widget)) {
        readTextAtlas(*atlas, f);
    }
}

// These types take their size from a picture or text, so readWidget() must not force the default
// size on them. Width and height are still honoured for the three picture types through
// stretchIfSized(), but are not read for Text and TextAtlas.
bool sizedByContent(const Widget& widget) {
    return dynamic_cast<const ImageView*>(&widget) || dynamic_cast<const Button*>(&widget) ||
           dynamic_cast<const LoadingBar*>(&widget) || dynamic_cast<const Text*>(&widget) ||
           dynamic_cast<const TextAtlas*>(&widget);
}

std::string describe(const std::string& source, const Json::Value& object) {
    static const char kKey[] = "name";
    // The lookup takes a begin and an end pointer; sizeof counts the terminating zero, hence the -
    // 1. The raw object is read here because this text is needed to construct the JsonFields.
    const Json::Value* name = object.isObject() ? object.find(kKey, kKey + sizeof kKey - 1) : nullptr;
    const std::string widget = name && name->isString() ? name->asString() : std::string("(unnamed)");
    return source + ": widget '" + widget + "'";
}

}  // namespace

Widget* readWidget(const Json::Value& object, const std::string& source, const Size& defaultSize, int depth) {
    const JsonFields f(object, describe(source, object));
    Widget* widget = makeWidget(f);
    widget->setName(f.text("name", ""));
    widget->setTag(f.integer("tag", Node::kInvalidTag));
    const Vec2 anchor = widget->getAnchorPoint();
    widget->setAnchorPoint(Vec2(f.number("anchorX", anchor.x), f.number("anchorY", anchor.y)));
    // This must come before readTypeFields(), as a scroll view reads its content size there.
    if (!sizedByContent(*widget))
        widget->setContentSize(Size(f.size("width", defaultSize.width), f.size("height", defaultSize.height)));
    readTypeFields(*widget, f);

    widget->setPosition(f.number("x", 0), f.number("y", 0));
    widget->setScaleX(f.number("scaleX", 1));
    widget->setScaleY(f.number("scaleY", 1));
    widget->setRotation(f.number("rotation", 0));
    widget->setVisible(f.flag("visible", true));
    widget->setOpacity(byte(f, "opacity", 255));
    widget->setColor(f.color("color", Color3B::white()));
    // The fallback is the widget's current setting, so each class keeps its own default for touch.
    widget->setTouchEnabled(f.flag("touchEnabled", widget->isTouchEnabled()));
    widget->setLocalZOrder(f.integer("zOrder", 0));

    const Json::Value* children = f.find("children");
    if (!children) return widget;
    if (!children->isArray()) {
        f.complain("children", "an array");
        return widget;
    }
    // A widget at depth kMaxWidgetDepth - 1 is still built, but its children are dropped. Testing
    // before the loop logs this once per parent and bounds the recursion.
    if (depth + 1 >= kMaxWidgetDepth) {
        logError("%s: children nested deeper than %d levels are left out", f.where().c_str(), kMaxWidgetDepth);
        return widget;
    }
    for (const Json::Value& child : *children) {
        if (!child.isObject()) {
            f.complain("children", "an array of widget objects");
            continue;
        }
        // Children get an empty default size, so defaultSize applies to the top widget only; a
        // child panel without width and height is 0 x 0.
        widget->addChild(readWidget(child, source, Size(), depth + 1));
    }
    return widget;
}

}  // namespace engine::ui::detail
