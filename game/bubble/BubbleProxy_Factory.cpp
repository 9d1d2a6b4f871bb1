/*
 * Maps a bubble type to a newly allocated behaviour object. The switch is the single link here
 * between type numbers and classes, and it covers the same set that hasBubbleBehaviour accepts, 1
 * to 47 and 51. A new kind therefore needs a case here as well as a place in that check, or the
 * two will disagree about which types can be made.
 */
#include "game/bubble/BubbleProxy_Factory.h"

#include "game/bubble/ColorProxies.h"
#include "game/bubble/PowerProxies.h"
#include "game/bubble/StepProxies.h"

// The object comes back unattached: owner is still null and init has not run. The caller must do
// both, since several behaviours read owner without a check when an event arrives, and the rescue
// kinds count their goal in init. It can be deleted through the base pointer because BubbleProxy
// has a virtual destructor.
BubbleProxy* BubbleProxy_Factory::createProxy(BubbleType type) {
    switch (type) {
        case HongSe:
            return new BubbleProxy_HongSe();
        case ZiSe:
            return new BubbleProxy_ZiSe();
        case ShenLanSe:
            return new BubbleProxy_ShenLanSe();
        case QianLanSe:
            return new BubbleProxy_QianLanSe();
        case LvSe:
            return new BubbleProxy_LvSe();
        case HuangSe:
            return new BubbleProxy_HuangSe();
        case ChengSe:
            return new BubbleProxy_ChengSe();
        // These classes carry the plain colour, not their own type number. Type 10, for example,
        // yields a proxy with colour 3, which is 10 - 7, and so it matches the plain bubbles of
        // colour 3.
        case HongSe_JieJiu:
            return new BubbleProxy_HongSe_JieJiu();
        case ZiSe_JieJiu:
            return new BubbleProxy_ZiSe_JieJiu();
        case ShenLanSe_JieJiu:
            return new BubbleProxy_ShenLanSe_JieJiu();
        case QianLanSe_JieJiu:
            return new BubbleProxy_QianLanSe_JieJiu();
        case LvSe_JieJiu:
            return new BubbleProxy_LvSe_JieJiu();
        case HuangSe_JieJiu:
            return new BubbleProxy_HuangSe_JieJiu();
        case ChengSe_JieJiu:
            return new BubbleProxy_ChengSe_JieJiu();
        case MuTou:
            return new BubbleProxy_MuTou();
        case TouMing:
            return new BubbleProxy_TouMing();
        case BingKuai:
            return new BubbleProxy_BingKuai();
        case ShanDian:
            return new BubbleProxy_ShanDian();
        case MuTou_WithStar:
            return new BubbleProxy_MuTou_WithStar();
        case TouMing_WithStar:
            return new BubbleProxy_TouMing_WithStar();
        case BingKuai_WithStar:
            return new BubbleProxy_BingKuai_WithStar();
        // The same holds for this group with an offset of 21, and for the next one with 28: types
        // 24 and 31 both yield colour 3.
        case HongSe_Du:
            return new BubbleProxy_HongSe_Du();
        case ZiSe_Du:
            return new BubbleProxy_ZiSe_Du();
        case ShenLanSe_Du:
            return new BubbleProxy_ShenLanSe_Du();
        case QianLanSe_Du:
            return new BubbleProxy_QianLanSe_Du();
        case LvSe_Du:
            return new BubbleProxy_LvSe_Du();
        case HuangSe_Du:
            return new BubbleProxy_HuangSe_Du();
        case ChengSe_Du:
            return new BubbleProxy_ChengSe_Du();
        case HongSe_JiaXue:
            return new BubbleProxy_HongSe_JiaXue();
        case ZiSe_JiaXue:
            return new BubbleProxy_ZiSe_JiaXue();
        case ShenLanSe_JiaXue:
            return new BubbleProxy_ShenLanSe_JiaXue();
        case QianLanSe_JiaXue:
            return new BubbleProxy_QianLanSe_JiaXue();
        case LvSe_JiaXue:
            return new BubbleProxy_LvSe_JiaXue();
        case HuangSe_JiaXue:
            return new BubbleProxy_HuangSe_JiaXue();
        case ChengSe_JiaXue:
            return new BubbleProxy_ChengSe_JiaXue();
        case ShiTou:
            return new BubbleProxy_ShiTou();
        case Guanghuan:
            return new BubbleProxy_Guanghuan();
        case Dead:
            return new BubbleProxy_Dead();
        // One class serves three types, and the number passed to the constructor is what tells
        // them apart.
        case DaoJiShi4:
            return new BubbleProxy_DaoJiShi(4);
        case DaoJiShi15:
            return new BubbleProxy_DaoJiShi(15);
        case DaoJiShi36:
            return new BubbleProxy_DaoJiShi(36);
        case XuanWo:
            return new BubbleProxy_XuanWo();
        case HuanCai:
            return new BubbleProxy_HuanCai();
        case Bomb:
            return new BubbleProxy_Bomb();
        case Fuzhi:
            return new BubbleProxy_Fuzhi();
        case FenLie:
            return new BubbleProxy_FenLie();
        case YiSui:
            return new BubbleProxy_YiSui();
        case AnyColor:
            return new BubbleProxy_AnyColor();
        // Reached by type 0, the star pictures 48 to 50 and numbers outside the enum, so callers
        // must be ready for null.
        default:
            return nullptr;
    }
}
