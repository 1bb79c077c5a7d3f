#pragma once
// How a reference path names an object inside a template's tree:
//   "/"            the template's root;   "/a/b"  a path of child names from the root
//   "." and ".."   the object itself and its parent, as in "../door"
//   "a/b"          a child path from the object itself; failing that, the first object named
//                  "a" anywhere under the root (depth first), then its child "b"
// Shared by the template checker (on template nodes) and the builder (on live objects).
#include <string_view>

namespace qm::detail {

template <class N, class Ops> const N* WalkPath(const N* from, std::string_view path, const Ops& ops)
{
    const N* n = from;
    while (n && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "..") {
            n = ops.Parent(n);
        } else if (!part.empty() && part != ".") {
            const N* next = nullptr;
            ops.ForChildren(n, [&](const N* c) {
                if (!next && ops.Name(c) == part) next = c;
            });
            n = next;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n;
}

template <class N, class Ops> const N* FindByName(const N* n, std::string_view name, const Ops& ops)
{
    if (ops.Name(n) == name) return n;
    const N* found = nullptr;
    ops.ForChildren(n, [&](const N* c) {
        if (!found) found = FindByName(c, name, ops);
    });
    return found;
}

template <class N, class Ops> const N* ResolveRefPath(const N* self, const N* root, std::string_view path, const Ops& ops)
{
    if (path.empty()) return nullptr;
    if (path[0] == '/') return WalkPath(root, path.substr(1), ops);
    if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")) return WalkPath(self, path, ops);
    if (const N* n = WalkPath(self, path, ops)) return n;
    const auto slash = path.find('/');
    const N* first = FindByName(root, path.substr(0, slash), ops);
    if (!first || slash == std::string_view::npos) return first;
    return WalkPath(first, path.substr(slash + 1), ops);
}

} // namespace qm::detail
