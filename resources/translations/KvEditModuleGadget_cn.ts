<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvEditGadget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Screen FB by time error</source>
        <translation>按时间误差筛选初至</translation>
    </message>
    <message>
        <source>Edit Err. FB Only</source>
        <translation>仅编辑错误初至</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>LVL Correction</source>
        <translation>低速带校正</translation>
    </message>
    <message>
        <source>Display Err. FB Only</source>
        <translation>仅显示错误初至</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>Flatten-out</source>
        <translation>拉平</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> 毫秒</translation>
    </message>
    <message>
        <source>Drag Line</source>
        <translation>拖拽直线</translation>
    </message>
    <message>
        <source>Two-point</source>
        <translation>两点</translation>
    </message>
    <message>
        <source>Multi-point</source>
        <translation>多点</translation>
    </message>
</context>
<context>
    <name>KvEditGadgetPrivate</name>
    <message>
        <source>Drag Line</source>
        <translation>拖拽直线</translation>
    </message>
    <message>
        <source>Two-point</source>
        <translation>两点</translation>
    </message>
    <message>
        <source>Multi-point</source>
        <translation>多点</translation>
    </message>
</context>
</TS>
