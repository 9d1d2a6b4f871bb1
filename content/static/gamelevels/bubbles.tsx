<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="bubbles" tilewidth="64" tileheight="64" tilecount="51" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="HongSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_0.png"/>
 </tile>
 <tile id="1" type="ZiSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_1.png"/>
 </tile>
 <tile id="2" type="ShenLanSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_2.png"/>
 </tile>
 <tile id="3" type="QianLanSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_3.png"/>
 </tile>
 <tile id="4" type="LvSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_4.png"/>
 </tile>
 <tile id="5" type="HuangSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_5.png"/>
 </tile>
 <tile id="6" type="ChengSe">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_6.png"/>
 </tile>
 <tile id="7" type="HongSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_0_1.png"/>
 </tile>
 <tile id="8" type="ZiSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_1_1.png"/>
 </tile>
 <tile id="9" type="ShenLanSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_2_1.png"/>
 </tile>
 <tile id="10" type="QianLanSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_3_1.png"/>
 </tile>
 <tile id="11" type="LvSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_4_1.png"/>
 </tile>
 <tile id="12" type="HuangSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_5_1.png"/>
 </tile>
 <tile id="13" type="ChengSe_JieJiu">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_6_1.png"/>
 </tile>
 <tile id="14" type="MuTou">
  <image width="64" height="64" source="../bubbleres/bubbles_mutou.png"/>
 </tile>
 <tile id="15" type="TouMing">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_8.png"/>
 </tile>
 <tile id="16" type="BingKuai">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_9.png"/>
 </tile>
 <tile id="17" type="ShanDian">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_10.png"/>
 </tile>
 <tile id="18" type="MuTou_WithStar">
  <image width="64" height="64" source="../bubbleres/bubbles_mutou_star.png"/>
 </tile>
 <tile id="19" type="TouMing_WithStar">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_8_1.png"/>
 </tile>
 <tile id="20" type="BingKuai_WithStar">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_9_1.png"/>
 </tile>
 <tile id="21" type="HongSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_0_2.png"/>
 </tile>
 <tile id="22" type="ZiSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_1_2.png"/>
 </tile>
 <tile id="23" type="ShenLanSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_2_2.png"/>
 </tile>
 <tile id="24" type="QianLanSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_3_2.png"/>
 </tile>
 <tile id="25" type="LvSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_4_2.png"/>
 </tile>
 <tile id="26" type="HuangSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_5_2.png"/>
 </tile>
 <tile id="27" type="ChengSe_Du">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_6_2.png"/>
 </tile>
 <tile id="28" type="HongSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_0_3.png"/>
 </tile>
 <tile id="29" type="ZiSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_1_3.png"/>
 </tile>
 <tile id="30" type="ShenLanSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_2_3.png"/>
 </tile>
 <tile id="31" type="QianLanSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_3_3.png"/>
 </tile>
 <tile id="32" type="LvSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_4_3.png"/>
 </tile>
 <tile id="33" type="HuangSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_5_3.png"/>
 </tile>
 <tile id="34" type="ChengSe_JiaXue">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_6_3.png"/>
 </tile>
 <tile id="35" type="ShiTou">
  <image width="64" height="64" source="../bubbleres/bubble_shitou.png"/>
 </tile>
 <tile id="36" type="Guanghuan">
  <image width="64" height="64" source="../bubbleres/bubble_guanghuan.png"/>
 </tile>
 <tile id="37" type="Dead">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_15.png"/>
 </tile>
 <tile id="38" type="DaoJiShi4">
  <image width="64" height="64" source="../bubbleres/bubble_naozhong111.png"/>
 </tile>
 <tile id="39" type="DaoJiShi15">
  <image width="64" height="64" source="../bubbleres/bubble_naozhong111.png"/>
 </tile>
 <tile id="40" type="DaoJiShi36">
  <image width="64" height="64" source="../bubbleres/bubble_naozhong111.png"/>
 </tile>
 <tile id="41" type="XuanWo">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_17.png"/>
 </tile>
 <tile id="42" type="HuanCai">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_18.png"/>
 </tile>
 <tile id="43" type="Bomb">
  <image width="64" height="64" source="../bubbleres/bubble_bomb.png"/>
 </tile>
 <tile id="44" type="Fuzhi">
  <image width="64" height="64" source="../bubbleres/bubble_fuzhi.png"/>
 </tile>
 <tile id="45" type="FenLie">
  <image width="64" height="64" source="../bubbleres/bubble_xijun.png"/>
 </tile>
 <tile id="46" type="YiSui">
  <image width="64" height="64" source="../bubbleres/bubble_shitou.png"/>
 </tile>
 <tile id="47" type="StarPicture1">
  <image width="64" height="64" source="../bubbleres/bubbles_star_happy.png"/>
 </tile>
 <tile id="48" type="StarPicture2">
  <image width="64" height="64" source="../bubbleres/bubbles_star_happy.png"/>
 </tile>
 <tile id="49" type="StarPicture3">
  <image width="64" height="64" source="../bubbleres/bubbles_star_happy.png"/>
 </tile>
 <tile id="50" type="AnyColor">
  <image width="64" height="64" source="../bubbleres/bubbles_bubble_18.png"/>
 </tile>
</tileset>
