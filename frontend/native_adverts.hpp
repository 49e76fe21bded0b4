#pragma once
// The native-advert requests the shop makes when a dialog opens or closes. Native adverts are
// never shown; whoever owns the advertising controllers may implement this to follow the calls.

namespace manja::frontend {

class NativeAdverts {
  public:
    virtual ~NativeAdverts() = default;
    virtual void kite_screen() = 0;
    virtual void reel_screen() = 0;
    virtual void all_dialog() = 0;
};

}  // namespace manja::frontend
