#pragma once
// The language keys the code passes (the Simplified Chinese source texts).
// Every key listed in All has sixteen texts in assets/language/yy.txt; a
// test holds the asset to that, so add a new key here and there together.
#include <array>
#include <string_view>

namespace TextKeys {

// Refused plays and the check rule.
inline constexpr char SelectAtLeastOneCard[] = "至少选一张牌";
inline constexpr char NoMoreThanThreeCards[] = "不能超过三张牌";
inline constexpr char MustCheck[] = "上家已出完牌，必须质疑";
// Panel titles.
inline constexpr char GameIntroduction[] = "游戏介绍";
inline constexpr char YouWin[] = "你赢了";
inline constexpr char YouLose[] = "你输了";
inline constexpr char RoundOver[] = "本局结束";
inline constexpr char MatchOver[] = "比赛结束";
inline constexpr char Settings[] = "设置";
inline constexpr char ChooseCardBack[] = "选择牌背";
inline constexpr char ChooseDeclaredRank[] = "选择宣称的点数";
// The table.
inline constexpr char StartGame[] = "开始游戏";
inline constexpr char Play[] = "出牌";
inline constexpr char Check[] = "质疑";
inline constexpr char Declared[] = "宣称";
inline constexpr char YourTurn[] = "你的回合";
inline constexpr char CardsLeft[] = "剩余";
inline constexpr char WaitingForOpponent[] = "等待对手";
inline constexpr char Score[] = "分数";
inline constexpr char PlayAgain[] = "再来一局";
// Coming back to a round after a restart; the computer players' level.
inline constexpr char RoundResumed[] = "回到未完成的一局";
inline constexpr char Difficulty[] = "难度";
inline constexpr char DifficultyNormal[] = "普通";
inline constexpr char DifficultyHard[] = "困难";
// Common buttons.
inline constexpr char Cancel[] = "取消";
inline constexpr char Continue[] = "继续";
inline constexpr char Ok[] = "确定";
inline constexpr char Close[] = "关闭";
inline constexpr char Back[] = "返回";
inline constexpr char Default[] = "默认";
// Options, profile and cosmetics.
inline constexpr char PlayerName[] = "玩家名字";
inline constexpr char Diamonds[] = "钻石";
inline constexpr char CardBacks[] = "牌背";
inline constexpr char Language[] = "语言";
inline constexpr char Rules[] = "规则";
inline constexpr char Avatar[] = "头像";
inline constexpr char Color[] = "颜色";
inline constexpr char Hairstyle[] = "发型";
inline constexpr char Hair[] = "头发";
inline constexpr char Face[] = "脸";
inline constexpr char Clothes[] = "衣服";
// Rewards.
inline constexpr char EarnedDiamond[] = "获得一颗钻石";
inline constexpr char WatchVideoForDiamond[] = "观看视频获得钻石";
inline constexpr char Watch[] = "观看";
inline constexpr char MinutesUntilNextVideo[] = "分钟后可再次观看";
// Captions: what just happened at the table.
inline constexpr char LeadCaption[] = "{name}出牌：{count}张，宣称{rank}";
inline constexpr char FollowCaption[] = "{name}跟牌：{count}张，宣称{rank}";
inline constexpr char CheckBluffCaption[] = "{checker}质疑{checked}：是诈唬！{taker}收走{count}张牌";
inline constexpr char CheckTrueCaption[] = "{checker}质疑{checked}：是真的！{taker}收走{count}张牌";
inline constexpr char DiscardCaption[] = "{name}弃掉四张相同的牌：{ranks}";
inline constexpr char RoundWonCaption[] = "{name}赢得本局";
inline constexpr char MatchWonCaption[] = "比赛结束：{name}获胜";
// The profile file.
inline constexpr char ProfileNotSaved[] = "进度无法读取或保存，本次进度可能会丢失";
inline constexpr char ProfileSetAside[] = "存档无法读取，已另存一份并开始新的存档";
inline constexpr char ProfileInUse[] = "游戏已在别处打开此存档，请先关闭它";

// Play settings, the round's history and the statistics. History texts
// name their places: {name}, {count}, {rank}, {checker}, {checked}, {taker},
// {cards}.
inline constexpr char GameSpeed[] = "游戏速度";
inline constexpr char SpeedNormal[] = "正常";
inline constexpr char SpeedFast[] = "快";
inline constexpr char SpeedVeryFast[] = "很快";
inline constexpr char SoundVolume[] = "音量";
inline constexpr char Mute[] = "静音";
inline constexpr char ReduceMotion[] = "减少动画";
inline constexpr char FourColourDeck[] = "四色牌";
inline constexpr char On[] = "开";
inline constexpr char Off[] = "关";
inline constexpr char Statistics[] = "统计";
inline constexpr char History[] = "记录";
inline constexpr char RoundHistory[] = "本局记录";
inline constexpr char NothingPlayedYet[] = "本局还没有人出牌";
inline constexpr char HistoryPlayOne[] = "{name}：1 张，称作 {rank}";
inline constexpr char HistoryPlayMany[] = "{name}：{count} 张，称作 {rank}";
inline constexpr char HistoryCheckBluff[] = "{checker} 质疑 {checked}：是诈唬！{taker} 收下 {count} 张牌";
inline constexpr char HistoryCheckTrue[] = "{checker} 质疑 {checked}：是真的！{taker} 收下 {count} 张牌";
inline constexpr char HistoryShown[] = "亮出：{cards}";
inline constexpr char HistoryDiscard[] = "{name} 弃掉四张 {rank}";
inline constexpr char HistoryRoundWon[] = "{name} 赢得本局";
inline constexpr char RoundsPlayed[] = "已玩局数";
inline constexpr char RoundsWon[] = "赢得局数";
inline constexpr char MatchesPlayed[] = "已玩比赛";
inline constexpr char MatchesWon[] = "赢得比赛";
inline constexpr char ChecksMade[] = "发起质疑";
inline constexpr char ChecksCaughtBluff[] = "识破诈唬";
inline constexpr char YourBluffs[] = "你的诈唬";
inline constexpr char YourBluffsCaught[] = "诈唬被识破";
inline constexpr char LongestWinRun[] = "最长连胜局数";
inline constexpr char ResetStatistics[] = "重置统计";
inline constexpr char ResetStatisticsQuestion[] = "确定要清除所有统计吗？";
inline constexpr char Reset[] = "重置";
// The ranks as a player names a play's declared rank, by rank key.
inline constexpr std::array<const char*, 13> RankNames{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// The theme.
inline constexpr char NightMode[] = "夜间模式";

// Sized by its list, so a new key is one more name here.
inline constexpr auto All = std::to_array<std::string_view>({
    SelectAtLeastOneCard, NoMoreThanThreeCards, MustCheck, GameIntroduction, YouWin, YouLose,
    RoundOver, MatchOver, Settings, ChooseCardBack, ChooseDeclaredRank, StartGame, Play, Check,
    Declared, YourTurn, CardsLeft, WaitingForOpponent, Score, PlayAgain, Cancel, Continue, Ok,
    Close, Back, Default, PlayerName, Diamonds, CardBacks, Language, Rules, Avatar, Color,
    Hairstyle, Hair, Face, Clothes, EarnedDiamond, WatchVideoForDiamond, Watch, MinutesUntilNextVideo,
    RoundResumed, Difficulty, DifficultyNormal, DifficultyHard, ProfileNotSaved, ProfileSetAside, ProfileInUse,
    NightMode,
    LeadCaption, FollowCaption, CheckBluffCaption, CheckTrueCaption, DiscardCaption, RoundWonCaption, MatchWonCaption,
    GameSpeed, SpeedNormal, SpeedFast, SpeedVeryFast, SoundVolume, Mute, ReduceMotion, FourColourDeck, On, Off, Statistics, History, RoundHistory, NothingPlayedYet, HistoryPlayOne, HistoryPlayMany, HistoryCheckBluff, HistoryCheckTrue, HistoryShown, HistoryDiscard, HistoryRoundWon, RoundsPlayed, RoundsWon, MatchesPlayed, MatchesWon, ChecksMade, ChecksCaughtBluff, YourBluffs, YourBluffsCaught, LongestWinRun, ResetStatistics, ResetStatisticsQuestion, Reset,
    RankNames[0], RankNames[1], RankNames[2], RankNames[3], RankNames[4], RankNames[5], RankNames[6], RankNames[7], RankNames[8], RankNames[9], RankNames[10], RankNames[11], RankNames[12],
});

}  // namespace TextKeys
