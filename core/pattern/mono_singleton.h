#pragma once
// The base of managers that are engine behaviours: one live behaviour per type, found in the
// loaded scenes or made on an object of its own that survives scene changes.
//
//   class SessionManager : public QxLib::Basic::Pattern::MonoSingleton<SessionManager> {
//   protected:
//       void OnCreate() override;  // only when Instance() made the behaviour
//       void OnClean() override;   // when its object is destroyed
//   };
//   SessionManager::Instance()->Init();
//
// Main thread only (it touches engine objects), with an engine running.
#include <mutex>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace QxLib::Basic::Pattern {

template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    // The format of the name of the object that a made instance lives on ({0}: the short
    // class name of T).
    static constexpr const char* ManagerName = "{0} [Singleton]";

    // The live instance. When there is none (never made, or its object destroyed): the first
    // active T found in the loaded scenes, used as it is; else a new object named
    // "<short name of T> [Singleton]", kept across scene loads, gets a T, and its OnCreate()
    // runs. Once the application is quitting (T's quit callback ran, or the engine has been
    // asked to quit) or when no engine runs, nothing is found or made: the answer is the
    // stored instance, null once its object is gone.
    static T* Instance() {
        auto& s = State();
        if (s.exiting || !engine::Engine::Current() || engine::Engine::Current()->QuitRequested())
            return s.instance.Get();
        std::lock_guard lock(s.lock);
        if (!s.instance) {
            detail::EnterSingleton(&ResetForTests);
            if (T* found = FindInScenes()) {
                s.instance = found;
            } else {
                std::string name = ManagerName;
                name.replace(name.find("{0}"), 3, core::ShortTypeName<T>());
                auto* host = engine::GameObject::Create(std::move(name));
                host->DontDestroyOnLoad();
                T* made = host->template AddComponent<T>();
                s.instance = made;
                static_cast<MonoSingleton&>(*made).OnCreate();
            }
        }
        return s.instance.Get();
    }

    // Tests only: forgets the instance and the quitting flag. The instance's object, if any,
    // is left to its engine (tests make a fresh engine per test).
    static void ResetForTests() {
        auto& s = State();
        {
            std::lock_guard lock(s.lock);
            s.instance = nullptr;
            s.exiting = false;
        }
        detail::LeaveSingleton(&ResetForTests);
    }

protected:
    MonoSingleton() = default;

    virtual void OnCreate() {}
    virtual void OnClean() {}
    // Marks T as quitting for the rest of the run; an override must call this one.
    void OnApplicationQuit() override { State().exiting = true; }
    // Does nothing: reaching it through Instance() only makes sure the instance exists.
    void WakeUp() {}

private:
    void OnDestroy() final { OnClean(); }

    struct Statics {
        std::recursive_mutex lock;
        engine::Ref<T> instance;
        bool exiting = false;
    };
    static Statics& State() {
        static detail::NeverDestroyed<Statics> state;
        return state.value;
    }

    static T* FindInScenes() {
        auto& scenes = engine::Engine::Instance().Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            if (T* found = FindIn(*scenes.GetSceneAt(i))) return found;
        return FindIn(*scenes.PersistentScene());
    }
    static T* FindIn(const engine::Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            engine::GameObject* root = scene.Root(i);
            if (root->DestroyPending()) continue;
            if (T* found = root->template GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
};

}  // namespace QxLib::Basic::Pattern
