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
    <message>
        <source>&amp;Settings…</source>
        <translation>Нас&amp;тройки…</translation>
    </message>
    <message>
        <source>The navigator's settings, changed while it runs</source>
        <translation>Настройки навигатора, изменяемые на ходу</translation>
    </message>
    <message>
        <source>Wind: calm %1, periodic %2</source>
        <translation>Ветер: штиль %1, регулярный %2</translation>
    </message>
    <message>
        <source>Gusts at random steps: %1</source>
        <translation>Случайные порывы: %1</translation>
    </message>
    <message>
        <source>Sensor stuck %1, elsewhere %2</source>
        <translation>Датчик залип %1, вне гипотез %2</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 пикс.</translation>
    </message>
    <message>
        <source>endless</source>
        <translation>бесконечен</translation>
    </message>
    <message>
        <source>Protection radius: %1</source>
        <translation>Радиус защиты: %1</translation>
    </message>
    <message>
        <source>Alert limit 2 px: estimate accepted</source>
        <translation>Предел 2 пикс.: оценка принята</translation>
    </message>
    <message>
        <source>Alert limit 2 px: estimate not accepted</source>
        <translation>Предел 2 пикс.: оценка не принята</translation>
    </message>
</context>
<context>
    <name>TNavSettingsWindow</name>
    <message>
        <source>&amp;Defaults</source>
        <translation>По &amp;умолчанию</translation>
    </message>
    <message>
        <source>Navigator settings</source>
        <translation>Настройки навигатора</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Пределы</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Единица</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Смысл</translation>
    </message>
    <message>
        <source>The default settings are applied, the belief kept.</source>
        <translation>Применены настройки по умолчанию, гипотезы сохранены.</translation>
    </message>
    <message>
        <source>A value typed applies with Enter; the navigator keeps its belief.</source>
        <translation>Введённое значение применяется по Enter; гипотезы навигатора сохраняются.</translation>
    </message>
    <message>
        <source>Refused: %1 takes a whole number, not “%2”.</source>
        <translation>Отвергнуто: %1 — целое число, а не «%2».</translation>
    </message>
    <message>
        <source>Refused: %1 takes a number, not “%2”.</source>
        <translation>Отвергнуто: %1 — число, а не «%2».</translation>
    </message>
    <message>
        <source>Refused: %1 = %2 lies outside %3.</source>
        <translation>Отвергнуто: %1 = %2 вне пределов %3.</translation>
    </message>
    <message>
        <source>Refused: %1 = %2 does not go with the other settings.</source>
        <translation>Отвергнуто: %1 = %2 не согласуется с другими настройками.</translation>
    </message>
    <message>
        <source>%1 = %2 is applied, the belief kept.</source>
        <translation>%1 = %2 применено, гипотезы сохранены.</translation>
    </message>
</context>
<context>
    <name>TNavSetting</name>
    <message>
        <source>per cell</source>
        <translation>на ячейку</translation>
    </message>
    <message>
        <source>per reading</source>
        <translation>на отсчёт</translation>
    </message>
    <message>
        <source>per step</source>
        <translation>на шаг</translation>
    </message>
    <message>
        <source>per cell and step</source>
        <translation>на ячейку и шаг</translation>
    </message>
    <message>
        <source>steps</source>
        <translation>шагов</translation>
    </message>
    <message>
        <source>share</source>
        <translation>доля</translation>
    </message>
    <message>
        <source>hypotheses</source>
        <translation>гипотез</translation>
    </message>
    <message>
        <source>of the heaviest</source>
        <translation>от наибольшей</translation>
    </message>
    <message>
        <source>a cell of a sound reading reads wrong</source>
        <translation>ячейка исправного датчика читается неверно</translation>
    </message>
    <message>
        <source>a reading's errors come together: a run of the spiral's cells reads the other way</source>
        <translation>ошибки отсчёта идут подряд: цепочка соседних клеток спирали читается наоборот</translation>
    </message>
    <message>
        <source>the sensor sticks (reads nothing), or reads again</source>
        <translation>датчик залипает (ничего не читает) или снова читает</translation>
    </message>
    <message>
        <source>a cell starts or stops reading the other way every time</source>
        <translation>ячейка начинает или перестаёт всякий раз читаться наоборот</translation>
    </message>
    <message>
        <source>from one gust of 1 px down to the next while the wind blows</source>
        <translation>от порыва на 1 пикс. вниз до следующего, пока дует ветер</translation>
    </message>
    <message>
        <source>the periodic wind starts or stops</source>
        <translation>периодический ветер начинается или стихает</translation>
    </message>
    <message>
        <source>gusts at random steps start or stop</source>
        <translation>порывы на случайных шагах начинаются или прекращаются</translation>
    </message>
    <message>
        <source>a slip of 1 px up, and the same down</source>
        <translation>сдвиг на 1 пикс. вверх, и столько же вниз</translation>
    </message>
    <message>
        <source>the craft is moved, unsaid, to anywhere in the world</source>
        <translation>аппарат без уведомления перенесён в любое место мира</translation>
    </message>
    <message>
        <source>of the belief a protection radius may leave out</source>
        <translation>доля гипотез, которую радиус защиты может оставить снаружи</translation>
    </message>
    <message>
        <source>held at most (place, wind, sensor)</source>
        <translation>наибольшее число гипотез (место, ветер, датчик)</translation>
    </message>
    <message>
        <source>lighter hypotheses are dropped, their weight booked elsewhere</source>
        <translation>более лёгкие гипотезы отбрасываются, их вес уходит «вне гипотез»</translation>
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
