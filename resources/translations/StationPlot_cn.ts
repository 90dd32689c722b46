<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>MapWindow</name>
    <message>
        <source>Station Plot</source>
        <translation>站点图</translation>
    </message>
    <message>
        <source>Source symbol</source>
        <translation>炮点符号</translation>
    </message>
    <message>
        <source>Group symbol</source>
        <translation>检波点符号</translation>
    </message>
    <message>
        <source>B.G. Color:</source>
        <translation>背景色：</translation>
    </message>
    <message>
        <source>Left mouse button: </source>
        <translation>鼠标左键：</translation>
    </message>
    <message>
        <source>move map</source>
        <translation>移动地图</translation>
    </message>
    <message>
        <source>Middle mouse wheel: </source>
        <translation>鼠标滚轮：</translation>
    </message>
    <message>
        <source>zoom in/out</source>
        <translation>放大/缩小</translation>
    </message>
    <message>
        <source>Right mouse button:</source>
        <translation>鼠标右键：</translation>
    </message>
    <message>
        <source>save map to file</source>
        <translation>保存地图到文件</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
    </message>
    <message>
        <source>Error: the file is not complete: %1</source>
        <translation>错误：文件不完整：%1</translation>
    </message>
    <message>
        <source>Save map to file</source>
        <translation>保存地图到文件</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>东坐标</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>北坐标</translation>
    </message>
    <message>
        <source>Geometry file: %1, number of sources: %L2, number of groups: %L3</source>
        <translation>几何文件：%1，炮点数：%L2，检波点数：%L3</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>保存图像</translation>
    </message>
    <message>
        <source>Images (*.png)</source>
        <translation>图像 (*.png)</translation>
    </message>
</context>
<context>
    <name>StationPlot</name>
    <message>
        <source>Station Plot</source>
        <translation>站点图</translation>
    </message>
</context>
<context>
    <name>StationPlotDialog</name>
    <message>
        <source>Station Plot</source>
        <translation>站点图</translation>
    </message>
    <message>
        <source>Geo/YDF file:</source>
        <translation>Geo/YDF文件：</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
</TS>
