// The one way the objects of the style-sheet model are made: on the heap by the shared
// instance, or in an arena by a factory made for it, which the arena must outlive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "css/declarations.h"
#include "css/model_arena.h"
#include "css/object_list.h"
#include "css/properties.h"
#include "css/rule.h"
#include "css/selectors.h"

namespace telvo::css {

class ModelFactory {
  public:
    static const ModelFactory& instance();

    // A null arena means the heap.
    explicit ModelFactory(ModelArena* arena) noexcept : arena_(arena) {}

    ModelArena* arena() const noexcept { return arena_; }

    // Takes over both lists when both are given: the rule receives their elements in order and
    // the list objects are deleted, leaving the arguments null. When either is null the rule
    // starts empty and neither argument is touched.
    std::unique_ptr<Rule> newRule(std::unique_ptr<SelectorList>&& selectors,
                                  std::unique_ptr<DeclarationList>&& declarations) const;
    // Takes the elements of both lists, in order, and leaves the lists empty for reuse.
    std::unique_ptr<Rule> newRule(SelectorList& selectors, DeclarationList& declarations) const;
    // Takes the elements of `selectors` the same way; the rule shares the declarations of
    // `earlier` (Rule's constructor from an earlier rule says what that asks of it).
    std::unique_ptr<Rule> newRuleLike(SelectorList& selectors, const Rule& earlier) const;

    // An empty list; ObjectList<Selector> serves as a SelectorList, ObjectList<Declaration> as a
    // DeclarationList. The list and its storage are on the heap, its elements are made where
    // this factory makes them: a list is scratch for the rule that takes its elements over.
    template <class T, Ownership O = Ownership::owning>
    std::unique_ptr<ObjectList<T, O>> newList() const {
        return std::make_unique<ObjectList<T, O>>(arena_, std::pmr::new_delete_resource());
    }

    std::unique_ptr<SimpleSelector> newSimpleSelector(std::string_view name) const;
    // A null name gives the empty name.
    std::unique_ptr<SimpleSelector> newSimpleSelector(const char* name) const;
    std::unique_ptr<WildcardSelector> newWildcardSelector() const;
    std::unique_ptr<DotSelector> newDotSelector(std::string_view element,
                                                std::string_view className) const;
    std::unique_ptr<HashSelector> newHashSelector(std::string_view element,
                                                  std::string_view id) const;
    // The same from the whole name and where its "." or "#" stands in it.
    std::unique_ptr<DotSelector> newDotSelector(std::string_view name, std::size_t dot) const {
        return make<DotSelector>(ModelText(name, arena_), dot);
    }
    std::unique_ptr<HashSelector> newHashSelector(std::string_view name, std::size_t hash) const {
        return make<HashSelector>(ModelText(name, arena_), hash);
    }
    // A simple, dot or hash selector (`kind`) whose name `write` puts into room for `room`
    // characters, `write(out, split)` returning its length and moving `split`, where the name is
    // split, along with it. In an arena the selector and its name are one piece of it.
    template <class Write>
    std::unique_ptr<Selector> newSelectorOfText(SelectorKind kind, std::size_t split,
                                                std::size_t room, Write write) const {
        switch (kind) {
            case SelectorKind::dot:
                return makeWithText<DotSelector>(split, room, write);
            case SelectorKind::hash:
                return makeWithText<HashSelector>(split, room, write);
            default:
                return makeWithText<SimpleSelector>(split, room, write);
        }
    }

    // A ColorDecl for background-color and color, a DisplayDecl for display, a plain
    // Declaration for every other id (0 included). One enclosing pair of quote characters, double
    // or single and not necessarily alike, is removed from the stored copy of the value.
    // In an arena, the object and its copy of the value are carved as one piece.
    std::unique_ptr<Declaration> newDeclaration(PropertyId id, std::string_view value) const {
        value = withoutEnclosingQuotes(value);
        if (arena_ == nullptr || value.empty() || value.size() > maxArenaText) {
            return makeDeclaration(id, ModelText(value, arena_));
        }
        switch (id) {
            case prop::backgroundColor:
            case prop::color:
                return makeWithText<ColorDecl>(id, value);
            case prop::display:
                return makeWithText<DisplayDecl>(id, value);
            default:
                return makeWithText<Declaration>(id, value);
        }
    }
    // A null value gives no declaration.
    std::unique_ptr<Declaration> newDeclaration(PropertyId id, const char* value) const;

    // The value as newDeclaration stores it, copied into the arena once, for
    // newDeclarationOfKept to share among the declarations of one value (the sides of a box).
    // Only for a factory with an arena.
    std::string_view keepValue(std::string_view value) const {
        value = withoutEnclosingQuotes(value);
        if (value.empty()) {
            return {};
        }
        char* const copy = static_cast<char*>(arena_->allocate(value.size(), 1));
        std::memcpy(copy, value.data(), value.size());
        return {copy, value.size()};
    }
    // The same as newDeclaration of the value that keepValue made `kept` of, viewing it.
    std::unique_ptr<Declaration> newDeclarationOfKept(PropertyId id, std::string_view kept) const {
        return makeDeclaration(id, ModelText::viewOf(kept));
    }

    // A declaration of the same id and value as `made`, of the type newDeclaration gives that id;
    // the value is a view of the copy `made` shares, if it shares one.
    std::unique_ptr<Declaration> newDeclarationLike(const Declaration& made) const {
        return makeDeclaration(made.propertyId(), made.valueText().sharedIn(arena_));
    }

  private:
    std::unique_ptr<Declaration> makeDeclaration(PropertyId id, ModelText stored) const {
        switch (id) {
            case prop::backgroundColor:
            case prop::color:
                return make<ColorDecl>(id, std::move(stored));
            case prop::display:
                return make<DisplayDecl>(id, std::move(stored));
            default:
                return make<Declaration>(id, std::move(stored));
        }
    }

    // The longest text a ModelText counts.
    static constexpr std::size_t maxArenaText = std::numeric_limits<std::uint32_t>::max();

    // A declaration in the arena whose value, not empty, is copied right behind the object.
    template <class T>
    std::unique_ptr<Declaration> makeWithText(PropertyId id, std::string_view value) const {
        static_assert(sizeof(T) % alignof(T) == 0);
        void* const place = T::operator new(sizeof(T) + value.size(), *arena_);
        char* const copy = static_cast<char*>(place) + sizeof(T);
        std::memcpy(copy, value.data(), value.size());
        return std::unique_ptr<Declaration>(::new (place)
                                                T(id, ModelText::viewOf({copy, value.size()})));
    }

    static constexpr bool isQuote(char c) noexcept { return c == '"' || c == '\''; }
    // A lone quote character counts as both the opening and the closing one.
    static std::string_view withoutEnclosingQuotes(std::string_view value) noexcept {
        if (value.empty() || !isQuote(value.front()) || !isQuote(value.back())) {
            return value;
        }
        if (value.size() == 1) {
            return {};
        }
        return value.substr(1, value.size() - 2);
    }

    // A selector of `text`, split at `split` for the kinds that are split.
    template <class T>
    static T selectorOf(ModelText text, [[maybe_unused]] std::size_t split) {
        if constexpr (std::is_same_v<T, SimpleSelector>) {
            return T(std::move(text));
        } else {
            return T(std::move(text), split);
        }
    }

    template <class T, class Write>
    std::unique_ptr<T> makeWithText(std::size_t split, std::size_t room, Write& write) const {
        if (arena_ == nullptr) {
            std::string name(room, '\0');
            name.resize(write(name.data(), split));
            return std::unique_ptr<T>(new T(selectorOf<T>(ModelText(name), split)));
        }
        void* const at = T::operator new(sizeof(T) + room, *arena_);
        char* const text = static_cast<char*>(at) + sizeof(T);
        const std::size_t size = write(text, split);
        return std::unique_ptr<T>(::new (at)
                                      T(selectorOf<T>(ModelText::viewOf({text, size}), split)));
    }

    template <class T, class... Args>
    std::unique_ptr<T> make(Args&&... args) const {
        if (arena_ != nullptr) {
            return std::unique_ptr<T>(new (*arena_) T(std::forward<Args>(args)...));
        }
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
    ModelText text(std::initializer_list<std::string_view> pieces) const {
        return {pieces, arena_};
    }

    ModelArena* arena_;
};

}  // namespace telvo::css
