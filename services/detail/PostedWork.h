// PostedWork: one piece of work waiting in the MainThreadQueue, a callable kept inside the
// item itself when it fits in kRoom bytes, so posting it takes nothing from the heap. A
// larger callable is kept on the heap instead (it still runs, only its storage differs).
// Move-only; a moved-from PostedWork holds nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace services
{
class PostedWork
{
public:
    static constexpr size_t kRoom = 96; // a stand-in's `this`, a life guard and a text or two

    PostedWork() = default;

    template <class Work>
    requires(!std::is_same_v<std::decay_t<Work>, PostedWork>)
        PostedWork(Work&& work) // NOLINT: implicit, as std::function
    {
        using Stored = std::decay_t<Work>;
        if constexpr (Fits<Stored>())
            Hold<Stored>(std::forward<Work>(work));
        else
            Hold<Boxed<Stored>>(Boxed<Stored>{std::make_unique<Stored>(std::forward<Work>(work))});
    }

    PostedWork(PostedWork&& other) noexcept { TakeFrom(other); }
    PostedWork& operator=(PostedWork&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    PostedWork(const PostedWork&) = delete;
    PostedWork& operator=(const PostedWork&) = delete;
    ~PostedWork() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(storage_); }

private:
    struct Ops
    {
        void (*call)(void* work);
        void (*moveTo)(void* from, void* to); // and ends `from`
        void (*destroy)(void* work);
    };

    template <class Work>
    struct Boxed
    {
        std::unique_ptr<Work> work;
        void operator()() { (*work)(); }
    };

    template <class Work>
    static constexpr bool Fits()
    {
        return sizeof(Work) <= kRoom && alignof(Work) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Work>;
    }

    template <class Work>
    static constexpr Ops kOps{
        [](void* work) { (*static_cast<Work*>(work))(); },
        [](void* from, void* to) {
            new (to) Work(std::move(*static_cast<Work*>(from)));
            static_cast<Work*>(from)->~Work();
        },
        [](void* work) { static_cast<Work*>(work)->~Work(); },
    };

    template <class Work, class Given>
    void Hold(Given&& work)
    {
        static_assert(Fits<Work>(), "only what fits is kept in place");
        new (storage_) Work(std::forward<Given>(work));
        ops_ = &kOps<Work>;
    }

    void TakeFrom(PostedWork& other) noexcept
    {
        if (other.ops_ == nullptr)
            return;
        other.ops_->moveTo(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    void Reset() noexcept
    {
        if (ops_ != nullptr)
            std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) std::byte storage_[kRoom];
    const Ops* ops_ = nullptr;
};
} // namespace services
