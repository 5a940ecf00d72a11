#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Node;

// Scene builders by name. Loading a scene makes a fresh root and runs its builder on it; the
// builder creates the scene's objects exactly as a scene file would.
class SceneRegistry {
public:
    using Builder = std::function<void(Node& sceneRoot)>;

    void add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder* get(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [k, v] : builders_) out.push_back(k);
        return out;
    }

private:
    std::map<std::string, Builder> builders_;
};

} // namespace engine
