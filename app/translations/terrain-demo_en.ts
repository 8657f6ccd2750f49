<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Environment</name>
    <message>
        <source>Демонстрационная программа привязки на местности</source>
        <translation>Terrain referencing demonstration program</translation>
    </message>
    <message>
        <source>Панель управления</source>
        <translation>Control panel</translation>
    </message>
    <message>
        <source>Инерциальное движение</source>
        <translation>Inertial motion</translation>
    </message>
    <message>
        <source>Привязка к местности</source>
        <translation>Terrain referencing</translation>
    </message>
    <message>
        <source>График отклонения</source>
        <translation>Deviation graph</translation>
    </message>
    <message>
        <source>Время работы - </source>
        <translation>Running time - </translation>
    </message>
    <message>
        <source>Текущие координаты</source>
        <translation>Current coordinates</translation>
    </message>
    <message>
        <source>Координаты привязки</source>
        <translation>Fix coordinates</translation>
    </message>
    <message>
        <source>Воздействие ветра</source>
        <translation>Wind effect</translation>
    </message>
    <message>
        <source>Отображать след</source>
        <translation>Show trace</translation>
    </message>
    <message>
        <source>Производится привязка</source>
        <translation>Referencing in progress</translation>
    </message>
</context>
</TS>
