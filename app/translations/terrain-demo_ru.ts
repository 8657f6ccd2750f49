<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>TFixQualityWindow</name>
    <message>
        <source>Fix quality</source>
        <translation>Качество привязки</translation>
    </message>
    <message>
        <source>%1: %2 fixes, %3 exact (%4)</source>
        <translation>%1: %2, точных %3 (%4)</translation>
    </message>
    <message>
        <source>No map</source>
        <translation>Карты нет</translation>
    </message>
    <message>
        <source>Map %1: the probe is over it</source>
        <translation>Карта %1: под зондом</translation>
    </message>
    <message>
        <source>Map %1: the probe was last over it</source>
        <translation>Карта %1: последняя под зондом</translation>
    </message>
    <message>
        <source>Map %1: the probe is over no map yet</source>
        <translation>Карта %1: зонд ещё не был над картой</translation>
    </message>
    <message>
        <source>Whole map: …</source>
        <translation>Вся карта: …</translation>
    </message>
    <message>
        <source>Whole map: %1 of %2 exact (%3)</source>
        <translation>Вся карта: точных %1 из %2 (%3)</translation>
    </message>
    <message>
        <source>This map has no index</source>
        <translation>У этой карты нет индекса</translation>
    </message>
    <message>
        <source>Terrain fixes of this run:</source>
        <translation>Привязки за этот запуск:</translation>
    </message>
    <message>
        <source>Map %1</source>
        <translation>Карта %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
    <message>
        <source>probe</source>
        <translation>зонд</translation>
    </message>
    <message>
        <source>fix</source>
        <translation>привязка</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>рельеф</translation>
    </message>
</context>
<context>
    <name>TFixClass</name>
    <message>
        <source>exact</source>
        <translation>точно</translation>
    </message>
    <message>
        <source>within 2 px</source>
        <translation>до 2 пикс.</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>неверно</translation>
    </message>
    <message>
        <source>all-zero sample</source>
        <translation>нулевая выборка</translation>
    </message>
</context>
<context>
    <name>TNavigatorView</name>
    <message>
        <source>Steer by the &amp;navigator</source>
        <translation>Вести по &amp;навигатору</translation>
    </message>
    <message>
        <source>In terrain-referencing mode, steer by the navigator's estimate instead of the probe</source>
        <translation>В режиме привязки к местности вести по оценке навигатора, а не по зонду</translation>
    </message>
    <message>
        <source>Navigator: not running</source>
        <translation>Навигатор: не запущен</translation>
    </message>
    <message>
        <source>Navigator: over no map yet</source>
        <translation>Навигатор: ещё не был над картой</translation>
    </message>
    <message>
        <source>Navigator, map %1: the estimate's</source>
        <translation>Навигатор, карта %1: под оценкой</translation>
    </message>
    <message>
        <source>Navigator, map %1: the probe's</source>
        <translation>Навигатор, карта %1: под зондом</translation>
    </message>
    <message>
        <source>Navigator, map %1: the last one</source>
        <translation>Навигатор, карта %1: последняя</translation>
    </message>
    <message>
        <source>The navigator could not start:</source>
        <translation>Не удалось запустить навигатор:</translation>
    </message>
    <message>
        <source>The navigator runs while this window is open</source>
        <translation>Навигатор работает, пока окно открыто</translation>
    </message>
    <message>
        <source>or the craft steers by it.</source>
        <translation>или аппарат ведётся по нему.</translation>
    </message>
    <message>
        <source>State: %1, %2 within 2 px</source>
        <translation>Состояние: %1, %2 до 2 пикс.</translation>
    </message>
    <message>
        <source>Last refusal: %1</source>
        <translation>Последний отказ: %1</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>пока не было</translation>
    </message>
    <message>
        <source>Candidates held: %1</source>
        <translation>Гипотез: %1</translation>
    </message>
    <message>
        <source>Steps localised: %1 of %2 over a map</source>
        <translation>Привязан %1 из %2 шагов над картами</translation>
    </message>
    <message>
        <source>Fixes accepted: %1</source>
        <translation>Принято привязок: %1</translation>
    </message>
    <message>
        <source>Accepted, over 2 px off: %1</source>
        <translation>Принято с ошибкой больше 2 пикс.: %1</translation>
    </message>
    <message>
        <source>belief</source>
        <translation>гипотезы</translation>
    </message>
    <message>
        <source>estimate</source>
        <translation>оценка</translation>
    </message>
    <message>
        <source>probe</source>
        <translation>зонд</translation>
    </message>
</context>
<context>
    <name>TNavState</name>
    <message>
        <source>localised</source>
        <translation>привязан</translation>
    </message>
    <message>
        <source>localising</source>
        <translation>поиск</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>потерян</translation>
    </message>
</context>
<context>
    <name>TRefusal</name>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>empty sample</source>
        <translation>пустая выборка</translation>
    </message>
    <message>
        <source>ambiguous</source>
        <translation>неоднозначность</translation>
    </message>
    <message>
        <source>inconsistent with the motion</source>
        <translation>рассогласование</translation>
    </message>
    <message>
        <source>off the maps</source>
        <translation>вне карт</translation>
    </message>
    <message>
        <source>not confirmed lately</source>
        <translation>нет подтверждения</translation>
    </message>
</context>
</TS>
