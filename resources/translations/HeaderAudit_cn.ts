<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>HeaderAudit</name>
    <message>
        <source>Header Audit</source>
        <translation>道头检查</translation>
    </message>
</context>
<context>
    <name>HeaderAuditDialog</name>
    <message>
        <source>Header Audit</source>
        <translation>道头检查</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意：红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Limit the number of error messages output:</source>
        <translation>限制输出的错误信息条数：</translation>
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
        <source>SEGY Files</source>
        <translation>SEGY文件</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>列表排序</translation>
    </message>
    <message>
        <source>Open(multiSelect)</source>
        <translation>打开（多选）</translation>
    </message>
</context>
<context>
    <name>HeaderAuditJob</name>
    <message>
        <source>HeaderAudit: %1</source>
        <translation>道头检查：%1</translation>
    </message>
    <message>
        <source>The SEGY header checking finished.</source>
        <translation>SEGY道头检查结束。</translation>
    </message>
    <message>
        <source>Header Audit</source>
        <translation>道头检查</translation>
    </message>
    <message>
        <source>Definition domain of parameter checked</source>
        <translation>参数检查的定义域</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source> 1. FFID: </source>
        <translation> 1. FFID：</translation>
    </message>
    <message>
        <source> 2. Channel: </source>
        <translation> 2. 道号：</translation>
    </message>
    <message>
        <source> 3. Offset(abs): </source>
        <translation> 3. 炮检距（绝对值）：</translation>
    </message>
    <message>
        <source> 4. Source/group elevation(abs): </source>
        <translation> 4. 炮点/检波点高程（绝对值）：</translation>
    </message>
    <message>
        <source> 5. Source depth: </source>
        <translation> 5. 井深：</translation>
    </message>
    <message>
        <source> 6. Source/group line: </source>
        <translation> 6. 炮线/检波线号：</translation>
    </message>
    <message>
        <source> 7. Source/group station: </source>
        <translation> 7. 炮点/检波点桩号：</translation>
    </message>
    <message>
        <source> 8. Source/group X coordinate: </source>
        <translation> 8. 炮点/检波点X坐标：</translation>
    </message>
    <message>
        <source> 9. Source/group Y coordinate: </source>
        <translation> 9. 炮点/检波点Y坐标：</translation>
    </message>
    <message>
        <source> 10.All source parameters are the same in a shot.</source>
        <translation> 10.同一炮内所有炮点参数相同。</translation>
    </message>
    <message>
        <source> 11.The deviation of offset calculated by coordinates is less than 5 m.</source>
        <translation> 11.由坐标计算的炮检距偏差小于5米。</translation>
    </message>
    <message>
        <source>User settings</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>Limit error messages</source>
        <translation>限制错误信息</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Max. lines of message</source>
        <translation>信息最大行数</translation>
    </message>
    <message>
        <source>SEGY trace header definition</source>
        <translation>SEGY道头定义</translation>
    </message>
    <message>
        <source>Job cards</source>
        <translation>作业卡</translation>
    </message>
    <message>
        <source>Number of job cards: </source>
        <translation>作业卡数：</translation>
    </message>
    <message>
        <source>Input file</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Error: the file holds no trace that can be read: %1</source>
        <translation>错误：文件中没有可读取的道：%1</translation>
    </message>
    <message>
        <source>Check for source redundancy ...</source>
        <translation>检查重复炮 ...</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业已被用户中止。</translation>
    </message>
    <message>
        <source>FFID %1: trace from no. %2 to %3 are redundant.</source>
        <translation>FFID %1：第%2道至第%3道重复。</translation>
    </message>
    <message>
        <source>There is no redundant shot.</source>
        <translation>没有重复炮。</translation>
    </message>
    <message>
        <source>Check for trace redundancy ......</source>
        <translation>检查重复道 ......</translation>
    </message>
    <message>
        <source>Check for trace redundancy, please wait ...</source>
        <translation>检查重复道，请稍候 ...</translation>
    </message>
    <message>
        <source>FFID: %1, segy trace no.%2 is redundant!</source>
        <translation>FFID：%1，SEGY第%2道重复！</translation>
    </message>
    <message>
        <source>Warning: the checking is aborted, there may be more errors!</source>
        <translation>警告：检查已中止，可能还有更多错误！</translation>
    </message>
    <message>
        <source>There is no reduntant trace.</source>
        <translation>没有重复道。</translation>
    </message>
    <message>
        <source>Check trace header ......</source>
        <translation>检查道头 ......</translation>
    </message>
    <message>
        <source>Check trace header, please wait ...</source>
        <translation>检查道头，请稍候 ...</translation>
    </message>
    <message>
        <source>Please check the header definition!</source>
        <translation>请检查道头定义！</translation>
    </message>
    <message>
        <source>The trace header checking OK!</source>
        <translation>道头检查通过！</translation>
    </message>
    <message>
        <source> Group_X = %1</source>
        <translation> 检波点X = %1</translation>
    </message>
    <message>
        <source> Group_Y = %1</source>
        <translation> 检波点Y = %1</translation>
    </message>
    <message>
        <source>Source_X = %1</source>
        <translation>  炮点X = %1</translation>
    </message>
    <message>
        <source>Source_Y = %1</source>
        <translation>  炮点Y = %1</translation>
    </message>
    <message>
        <source>Error: shot no. %1, trace no. %2, the FFID[ = %3 ] is  not correct.</source>
        <translation>错误：第%1炮，第%2道，FFID[ = %3 ]不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  not correct.</source>
        <translation>错误：FFID %1，第%2道，道号[ = %3 ]不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the offset[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，第%2道，炮检距[ = %3 ]不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，第%2道，检波点高程[ = %3 ]不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，第%2道，炮点高程[ = %3 ]不正确。</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, the well depth[ = %3 ] maybe not correct.</source>
        <translation>警告：FFID %1，第%2道，井深[ = %3 ]可能不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the well depth[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，第%2道，井深[ = %3 ]不正确。</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, there are negative coordinates!</source>
        <translation>警告：FFID %1，第%2道，存在负坐标！</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, the coordinates may be wrong!</source>
        <translation>警告：FFID %1，第%2道，坐标可能有误！</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source line number or station number is not correct.</source>
        <translation>错误：FFID %1，第%2道，炮线号或炮点桩号不正确。</translation>
    </message>
    <message>
        <source>   source line = %1</source>
        <translation>    炮线号 = %1</translation>
    </message>
    <message>
        <source>source station = %1</source>
        <translation>  炮点桩号 = %1</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the group line number or station number is not correct.</source>
        <translation>错误：FFID %1，第%2道，检波线号或检波点桩号不正确。</translation>
    </message>
    <message>
        <source>    group line = %1</source>
        <translation>  检波线号 = %1</translation>
    </message>
    <message>
        <source> group station = %1</source>
        <translation>检波点桩号 = %1</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the offset is not correct.</source>
        <translation>错误：FFID %1，第%2道，炮检距不正确。</translation>
    </message>
    <message>
        <source>In the header = %1 m, calculated from coordinates = %2 m</source>
        <translation>道头中 = %1 米，由坐标计算 = %2 米</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，第%2道，炮点高程[ = %3 ]可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，第%2道，井深[ = %3 ]可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，第%2道，炮点X坐标[ = %3 ]可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，第%2道，炮点Y坐标[ = %3 ]可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，第%2道，炮线号[ = %3 ]可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source station number[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，第%2道，炮点桩号[ = %3 ]可能有误。</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
</context>
</TS>
